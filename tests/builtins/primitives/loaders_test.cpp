// Tests of load and road through the registry, over the tables of a checked program.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "front/checker.h"
#include "front/definer.h"
#include "front/prelude.h"
#include "numbers/integer.h"
#include "term/raw.h"
#include "term/report.h"
#include "term/tables.h"
#include "tests/builtins/primitives/notation.h"

namespace {

using notation::call;
using notation::show;

// What the three shared tables hold: names with their cells, and the interned cells.
struct TableState {
    std::vector<std::pair<std::string, const Term*>> definitions;
    GlobalNames names;
    std::vector<const Term*> interned;

    bool operator==(const TableState&) const = default;
};

TableState table_state() {
    TableState state;
    for (const auto& [key, term] : definitions()) state.definitions.emplace_back(key, term.get());
    state.names = global_names();
    for (const TermRef& t : interned_terms()) state.interned.push_back(t.get());
    return state;
}

class Loaders : public ::testing::Test {
  protected:
    void SetUp() override {
        install_prelude();
        ASSERT_EQ(define_program("K0,known\\K,ticks()\\K").status, "check");
        ASSERT_EQ(check_program().status, "check");
    }
};

TermRef text(const std::string& inner) {
    return termref_from_string("[" + inner + "]");
}

// The status of the report that road raised, or "" when it answered something else.
std::string raised_status(const TermRef& answer) {
    if (!term_is_pair(answer)) return "";
    TermRef head = term_left(answer);
    if (term_is_pair(head) || term_atom_text(head) != "]") return "";
    return report_parse(term_atom_text(term_right(answer))).status;
}

TEST_F(Loaders, EveryStageBeforeTheStoreLeavesTheTablesAsTheyWere) {
    struct Case {
        const char* text;
        const char* status;  // road's; load answers "Z" for each
    };
    const Case cases[] = {
        {"(", "match"},
        {"(1,2)", "comma"},
        {"3,aa\\3,b\\3", "lower"},
        {"3,aa\\3,[{]\\3", "built"},
        {"3,aa\\3,known\\3", "roads"},
        {"3,aa\\3,plus\\3", "roads"},
        {"3,aa\\3,_\\3", "roads"},
        {"3,aa\\3,bb\\3\\4", "funky"},
        {"aa,aa\\K undef", "alive"},
        {"3,aa\\3,bb\\a\\b\\c\\d\\e\\f\\g\\h\\i\\j\\k\\K", "arity"},
    };
    for (const Case& c : cases) {
        TableState before = table_state();
        EXPECT_EQ(raised_status(call("road", text(c.text))), c.status) << c.text;
        EXPECT_EQ(table_state(), before) << c.text;
        EXPECT_EQ(show(call("load", text(c.text))), "Z") << c.text;
        EXPECT_EQ(table_state(), before) << c.text;
    }
}

TEST_F(Loaders, TwentySevenBoundNamesFailPlaceWithoutAStore) {
    std::string names;
    for (int i = 0; i < 27; ++i)
        names += std::string{'p', char('a' + i % 26), char('a' + i / 26)} + "\\";
    TableState before = table_state();
    EXPECT_EQ(raised_status(call("road", text("K0,ff\\" + names + "K"))), "place");
    EXPECT_EQ(table_state(), before);
    // Twenty-six pass, and the definition takes more than ten parameters.
    names = names.substr(4);
    EXPECT_EQ(raised_status(call("road", text("K0,ff\\" + names + "K"))), "arity");
    EXPECT_EQ(table_state(), before);
}

TEST_F(Loaders, ALocalFailureKeepsTheNewGlobalsWithoutTheirUnboundBodies) {
    TermRef answer = call("road", text("K0,go\\p\\count(count\\count),count\\K7,tock()\\K"));
    EXPECT_EQ(raised_status(answer), "local");
    EXPECT_EQ(show(definitions().at("count")), "(K 7)");
    EXPECT_EQ(show(definitions().at("tock")), "(I K)");
    EXPECT_EQ(global_names().count("tock"), 1u);
    // The parameter stays, so that uses of go keep its arity; the unbound body is gone.
    EXPECT_EQ(show(definitions().at("go")), "((\\ p) Z)");
    EXPECT_EQ(raised_status(call("road", text("K0,count\\1"))), "roads");
}

TEST_F(Loaders, ASuccessfulLoadDefinesItsGlobals) {
    EXPECT_EQ(show(call("load", text("gg+known(5)0,gg\\3,tack()\\K"))), "8");
    EXPECT_EQ(show(definitions().at("gg")), "3");
    EXPECT_EQ(global_names().count("tack"), 1u);
    EXPECT_EQ(show(call("load", text("gg,gg\\3"))), "Z");
    EXPECT_EQ(raised_status(call("road", text("gg,gg\\3"))), "roads");
    // Only the new definitions are stored: the main expression stays the program's.
    EXPECT_EQ(show(definitions().at("")), "(K 0)");
}

TEST_F(Loaders, PrunedDefinitionsKeepTheirEmptyCallListNames) {
    // The dropped tick is not defined, but its name joins GlobalNames all the same.
    EXPECT_EQ(show(call("load", text("4,tick()\\K undef,tuck\\tick"))), "4");
    EXPECT_EQ(definitions().count("tick"), 0u);
    EXPECT_EQ(definitions().count("tuck"), 0u);
    EXPECT_EQ(global_names().count("tick"), 1u);
    // load refuses a main expression that needs a dropped definition; road names it.
    EXPECT_EQ(show(call("load", text("tuck,tuck\\K undef"))), "Z");
    EXPECT_EQ(raised_status(call("road", text("tuck,tuck\\K undef"))), "alive");
}

TEST_F(Loaders, TheArgumentKinds) {
    EXPECT_EQ(show(call("load", make_raw_atom("6*7"))), "42");
    const char program[] = "6*8";
    TermRef address = term_from_int(int64_t(reinterpret_cast<uintptr_t>(program)));
    EXPECT_EQ(show(call("road", address)), "48");
    for (const char* name : {"load", "road"}) {
        EXPECT_EQ(show(call(name, termref_from_text("K"))), "Z") << name;
        EXPECT_EQ(show(call(name, termref_from_text("0015"))), "Z") << name;
        EXPECT_EQ(show(call(name, notation::value("r1.5"))), "Z") << name;
        // Address 0 holds no text.
        EXPECT_EQ(show(call(name, termref_from_text("0"))), "Z") << name;
    }
}

}  // namespace
