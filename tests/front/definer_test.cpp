// Tests of the definer: program text into definitions, and its refusals.
#include "front/definer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/registry.h"
#include "front/prelude.h"
#include "term/tables.h"
#include "tests/support/term_text.h"

namespace {

using test_support::dump_term;

// Looks up with find because operator[] would add an empty entry for a missing key and upset the
// table sizes that the tests compare.
std::string stored(const std::string& key) {
    auto it = definitions().find(key);
    return it == definitions().end() ? "<none>" : dump_term(it->second);
}

// The definitions and global names are shared by the whole process. Every test therefore starts
// from a newly installed prelude and clears the globals afterwards, which the fixture does even
// when an assertion ends the test early.
class Definer : public ::testing::Test {
  protected:
    void SetUp() override { install_prelude(); }
    void TearDown() override { reset_globals(); }
};

TEST_F(Definer, TextWithoutCommasIsAllMainExpression) {
    size_t prelude_size = definitions().size();
    Report r = define_program("  g (x+1)\n");
    EXPECT_EQ(r, Report());
    EXPECT_EQ(stored(""), "(g ((+ x) 1))");
    // The main expression is stored under the empty key and accounts for the one extra entry. The
    // sum holds because no builtin placeholder shares a name with a prelude definition.
    EXPECT_EQ(definitions().size(), prelude_size + builtin_registry_init().size() + 1);
    EXPECT_TRUE(global_names().empty());
}

// The placeholder has one binder per parameter, named from a onwards, around the body Z: plus
// takes two, getnameinfo seven, and abort, which takes none, is the bare Z.
TEST_F(Definer, BuiltinsGetLambdasOfTheirArityOverZ) {
    EXPECT_EQ(define_program("0").status, "check");
    EXPECT_EQ(stored("plus"), "((\\ a) ((\\ b) Z))");
    EXPECT_EQ(stored("abort"), "Z");
    EXPECT_EQ(stored("getnameinfo"),
              "((\\ a) ((\\ b) ((\\ c) ((\\ d) ((\\ e) ((\\ f) ((\\ g) Z)))))))");
    // The placeholders go into the table they are given, replacing what was there.
    Definitions own;
    own["abs"] = termref_from_text("old");
    define_builtin_placeholders(own);
    // The entry for abs was already there and is replaced, not added, so the size equals that of
    // the registry.
    EXPECT_EQ(own.size(), builtin_registry_init().size());
    EXPECT_EQ(dump_term(own["abs"]), "((\\ a) Z)");
}

TEST_F(Definer, DefinitionFormsAreStoredAndLaterItemsReplaceEarlierOnes) {
    EXPECT_EQ(define_program("main,tick()\\x+1,[+]\\dash,ff\\g\\h").status, "check");
    EXPECT_EQ(stored(""), "main");
    EXPECT_EQ(stored("tick"), "(I ((+ x) 1))");
    EXPECT_EQ(global_names(), GlobalNames{"tick"});
    EXPECT_EQ(stored("+"), "dash");
    EXPECT_EQ(stored("ff"), "((\\ g) h)");

    // A later plain definition of the same name replaces the body and also takes the name out of
    // the global names; otherwise tick would still count as a global.
    EXPECT_EQ(define_program("main,tick()\\1,tick\\2").status, "check");
    EXPECT_EQ(stored("tick"), "2");
    EXPECT_TRUE(global_names().empty());
}

TEST_F(Definer, ItemsThatAreNotDefinitionsAreSkipped) {
    size_t before_size = 0;
    EXPECT_EQ(define_program("m").status, "check");
    // Taken after a first run, so the size already includes the builtin placeholders and the main
    // expression, and the second run can add nothing but new names.
    before_size = definitions().size();
    // None of these is an error: a definition with parameters before the backslash, an expression,
    // an empty item, a number as the name. The report stays fresh and the items leave no trace.
    Report r = define_program("m,tick(x)\\y,a+b,plain,,g x\\y,1\\2,tock(a)()\\y,_\\layout");
    EXPECT_EQ(r, Report());
    // Only "_" was a definition; the checker replaces it later.
    EXPECT_EQ(definitions().size(), before_size + 1);
    EXPECT_EQ(stored("_"), "layout");
    EXPECT_EQ(stored("tick"), "<none>");
    EXPECT_EQ(stored("tock"), "<none>");
}

struct Refusal {
    std::string text;
    std::string say;
    std::string status;
    std::string vip;
    std::string tip;
};

// vip gives the offset at which the refused item starts. For a bracketed name that is the bracket,
// while tip holds the bare name. Four letters such as plus stay whole in tip, but the five of
// fopen are shortened with a blank and a double quote.
TEST_F(Definer, NamesThatCannotBeDefinedAreRefused) {
    const std::vector<Refusal> cases = {
        {"m,x\\1", "Single lowercase letters (x) cannot be defined as global variables.", "lower",
         "____b", "x"},
        {"m,[\\]\\1", "Built in function [\\] cannot be re-defined.", "built", "____b", "\\"},
        {"m,[{]\\1", "Built in function [{] cannot be re-defined.", "built", "____b", "{"},
        {"m,plus\\1", "Built in function [plus] cannot be re-defined.", "built", "____b", "plus"},
        {"m,fopen()\\1", "Built in function [fopen] cannot be re-defined.", "built", "____b",
         "fopen \""},
        // Refusals count in the normalised text: "m,ok\1,x\2" puts x at 7.
        {"m  ,\n  ok\\1 ,  x\\2",
         "Single lowercase letters (x) cannot be defined as global "
         "variables.",
         "lower", "____g", "x"},
        // Bracket errors count in the raw text.
        {"m  ,  (a", "Dangling left-parenthesis at [____f].", "match", "____f", ""},
        {"m, (a,b)", "Comma at [____e] is not part of a valid call list.", "comma", "____e", ""},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.text);
        Report r = define_program(c.text);
        EXPECT_EQ(r.say, c.say);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.vip, c.vip);
        EXPECT_EQ(r.tip, c.tip);
        EXPECT_EQ(r.way, "");
    }
}

// Items are stored one by one and nothing is rolled back. The builtin placeholders, the main
// expression and ok are in place when y is refused, and later is never reached.
TEST_F(Definer, ARefusalKeepsWhatCameBeforeIt) {
    Report r = define_program("m,ok\\1,y\\2,later\\3");
    EXPECT_EQ(r.status, "lower");
    EXPECT_EQ(stored(""), "m");
    EXPECT_EQ(stored("ok"), "1");
    EXPECT_EQ(stored("later"), "<none>");
    EXPECT_EQ(stored("plus"), "((\\ a) ((\\ b) Z))");
}

// The bracket check comes before any change to the table: not even the builtin placeholders are
// added, so the size is still that of the prelude.
TEST_F(Definer, ABracketErrorDefinesNothing) {
    size_t prelude_size = definitions().size();
    EXPECT_EQ(define_program("m,ok\\(1").status, "match");
    EXPECT_EQ(definitions().size(), prelude_size);
    EXPECT_EQ(stored(""), "<none>");
}

TEST_F(Definer, StepsWorkOnTablesOfTheirOwn) {
    // Builds by hand the tree of a definition of [*] with an empty call list. The atom } in the
    // argument place is what marks that form, and the brackets are dropped from the key.
    std::optional<DefinitionItem> item = read_definition_item(term_new_pair(
        term_new_pair(termref_from_text("\\"),
                      term_new_pair(termref_from_text("[*]"), termref_from_text("}"))),
        termref_from_text("body")));
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->key, "*");
    EXPECT_EQ(item->form, DefinitionForm::kEmptyCallList);
    EXPECT_EQ(dump_term(item->body), "body");
    EXPECT_FALSE(read_definition_item(termref_from_text("\\")).has_value());
    // Both are near misses of the lowercase rule: ok has two letters, and A is a single letter but
    // uppercase.
    EXPECT_FALSE(refuse_definition_name("ok", 0, StageCaller::kProgram).has_value());
    EXPECT_FALSE(refuse_definition_name("A", 0, StageCaller::kProgram).has_value());

    Definitions table;
    GlobalNames names;
    store_definition(table, names, item->key, item->body, item->form);
    EXPECT_EQ(dump_term(table["*"]), "(I body)");
    EXPECT_EQ(names, GlobalNames{"*"});
    store_definition(table, names, "*", termref_from_text("plain"), DefinitionForm::kPlain);
    EXPECT_EQ(dump_term(table["*"]), "plain");
    EXPECT_TRUE(names.empty());
    // The prelude has a * of its own. It must still be mult, which shows that storing into the
    // local table did not reach the shared one.
    EXPECT_EQ(definitions().count("*"), 1u);
    EXPECT_EQ(stored("*"), "mult");
}

TEST_F(Definer, ALoaderDefinesItemsIntoItsOwnTables) {
    size_t before = definitions().size();
    Definitions table;
    GlobalNames names;
    // With the loader as caller the items go into the tables passed in, without builtin
    // placeholders. The 7 is no definition and is skipped, which leaves three entries: the main
    // expression, plus and tick.
    std::optional<Report> refusal =
        define_items("K0,plus\\1,tick()\\2,7", table, names, StageCaller::kLoader);
    EXPECT_FALSE(refusal.has_value());
    EXPECT_EQ(dump_term(table.at("")), "(K 0)");
    // A builtin's name is no refusal here: the loaders refuse every defined name later.
    EXPECT_EQ(dump_term(table.at("plus")), "1");
    EXPECT_EQ(dump_term(table.at("tick")), "(I 2)");
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(names, GlobalNames{"tick"});
    EXPECT_EQ(definitions().size(), before);
}

TEST_F(Definer, TheLoadersWordBuiltWithoutBrackets) {
    struct Case {
        const char* key;
        StageCaller caller;
        const char* status;  // "" when the name may be defined
        const char* say;
    };
    const Case cases[] = {
        {"\\", StageCaller::kLoader, "built", "Built in function \\ cannot be re-defined."},
        {"{", StageCaller::kProgram, "built", "Built in function [{] cannot be re-defined."},
        {"plus", StageCaller::kLoader, "", ""},
        {"plus", StageCaller::kProgram, "built", "Built in function [plus] cannot be re-defined."},
        {"q", StageCaller::kLoader, "lower",
         "Single lowercase letters (q) cannot be defined as global variables."},
    };
    for (const Case& c : cases) {
        std::optional<Report> r = refuse_definition_name(c.key, 3, c.caller);
        // An empty status marks a name that may be defined, so a report must be present exactly
        // when the status is not empty. This is an ASSERT because the lines below read the report.
        ASSERT_EQ(r.has_value(), c.status[0] != '\0') << c.key;
        if (!r) continue;
        EXPECT_EQ(r->status, c.status) << c.key;
        EXPECT_EQ(r->say, c.say) << c.key;
        // The position 3 passed in above is spelled ____c. The refused keys here have at most four
        // letters, so tip shows them unshortened.
        EXPECT_EQ(r->vip, "____c") << c.key;
        EXPECT_EQ(r->tip, c.key) << c.key;
    }
    // The position of a refused item counts in the text given; the items before it stay.
    Definitions table;
    GlobalNames names;
    std::optional<Report> lower = define_items("3,aa\\1,z\\2", table, names, StageCaller::kLoader);
    ASSERT_TRUE(lower.has_value());
    // In the text given, z stands at offset 7, after the main expression 3 and the item aa, and 7
    // is spelled ____g.
    EXPECT_EQ(lower->vip, "____g");
    EXPECT_EQ(table.count("aa"), 1u);
}

}  // namespace
