// The static checker over defined programs: its reports, pruning, renaming and log lines.
#include "front/checker.h"

#include <gtest/gtest.h>

#include <string>

#include "front/definer.h"
#include "front/parser.h"
#include "front/prelude.h"
#include "front/printer.h"
#include "term/analysis.h"
#include "term/fail.h"
#include "term/shorten.h"
#include "tests/front/sexpr.h"

namespace {

// Installs the prelude and defines the program text, which must be accepted.
void define(const std::string& text) {
    install_prelude();
    Report defined = define_program(text);
    ASSERT_EQ(defined.status, "check") << defined.say;
}

Report check(const std::string& text) {
    define(text);
    return check_program();
}

TEST(Checker, AProgramThatPassesLeavesAFreshReport) {
    EXPECT_EQ(check("K0,twice\\f\\x\\f(f x)"), report_init());
    EXPECT_TRUE(prelude_snapshot().empty());
    EXPECT_EQ(definitions().count("twice"), 1u);
}

TEST(Checker, Reports) {
    struct Case {
        const char* program;
        const char* status;
        const char* say;
        const char* vip;
        const char* tip;
    };
    const Case cases[] = {
        {"undef", "alive", "Alive function TOP references undefined undef.", "TOP", "undef \""},
        {"step,step\\K undef", "alive", "Alive function step references undefined undef.", "step",
         "undef \""},
        // The smallest pending name is expanded first: bb, then yy, before zz.
        {"go,go\\bb zz,bb\\yy", "alive", "Alive function bb references undefined yy.", "bb", "yy"},
        // A pending name takes the last definition that mentioned it as its referrer.
        {"go,go\\aa zz,aa\\zz", "alive", "Alive function aa references undefined zz.", "aa", "zz"},
        {"K0,fun\\a\\b\\c\\d\\e\\f\\g\\h\\i\\j\\k\\K", "arity",
         "Arity of function fun may not exceed ten.", "fun", ""},
        {"a\\b\\c\\d\\e\\f\\g\\h\\i\\j\\k\\K", "arity", "Arity of function  may not exceed ten.",
         "", ""},
        // The global count used beside a binder of that name becomes an unbound letter.
        {"K0,go\\count(count\\count),count\\K7", "local",
         "Local variable a unbound in function go.", "go", "a"},
        {"count(count\\count),count\\K7", "local", "Local variable a unbound.", "", "a"},
    };
    for (const Case& c : cases) {
        Report r = check(c.program);
        EXPECT_EQ(r.status, c.status) << c.program;
        EXPECT_EQ(r.say, c.say) << c.program;
        EXPECT_EQ(r.vip, c.vip) << c.program;
        EXPECT_EQ(r.tip, c.tip) << c.program;
        EXPECT_EQ(r.way, "") << c.program;
    }
}

TEST(Checker, FunkyNamesTheBinderAsPrinted) {
    // A nested destructuring pattern is not rewritten and stays a pair binder.
    std::string src = term_to_source_text(sexpr_read("((({ ((a b) c)) K) c)"));
    Report r = check("K0,fun\\((a b) c){K}c");
    EXPECT_EQ(r.status, "funky");
    EXPECT_EQ(r.say, "Funky key in expression " + src + " in function fun.");
    EXPECT_EQ(r.vip, "fun");
    EXPECT_EQ(r.tip, abbreviate_expression_no_braces(src));
    Report main = check("((a b) c){K}c");
    EXPECT_EQ(main.say, "Funky key in expression " + src + ".");
    EXPECT_EQ(main.vip, "");
}

TEST(Checker, UnreachableBrokenDefinitionsArePrunedSilently) {
    ASSERT_EQ(check("K0,bad\\undef,user\\K bad,user2\\user,fine\\K"), report_init());
    Definitions& table = definitions();
    EXPECT_EQ(table.count("bad"), 0u);
    EXPECT_EQ(table.count("user"), 0u);
    EXPECT_EQ(table.count("user2"), 0u);
    EXPECT_EQ(table.count("fine"), 1u);
}

TEST(Checker, ABrokenRedefinitionOfThePreludeIsPutBack) {
    define("K0,V\\undef");
    std::string prelude_v = term_to_source_text(prelude_snapshot().at("V"));
    std::string prelude_f = term_to_source_text(prelude_snapshot().at("F"));
    ASSERT_EQ(check_program(), report_init());
    EXPECT_EQ(term_to_source_text(definitions().at("V")), prelude_v);
    EXPECT_EQ(term_to_source_text(definitions().at("F")), prelude_f);  // F mentions V
    EXPECT_TRUE(prelude_snapshot().empty());
}

TEST(Checker, TheLayoutTableReplacesTheProgramsUnderscore) {
    ASSERT_EQ(check("K0,_\\K"), report_init());
    EXPECT_EQ(term_atom_text(definitions().at("_")).substr(0, 11), "[[addrinfo[");
}

// A body binding the given names in turn by braces: n1{K}n2{K}...K.
std::string brace_chain(int count) {
    std::string body;
    for (int i = 0; i < count; ++i)
        body += std::string(1, char('p' + i / 26)) + char('a' + i % 26) + "{K}";
    return body + "K";
}

TEST(Checker, TwentySixLongNamesGetTheLettersAToZ) {
    ASSERT_EQ(check("K0,fun\\" + brace_chain(26)), report_init());
    // The names pa..pz ascend, so they get a..z in order along the chain.
    TermRef t = definitions().at("fun");
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        ASSERT_TRUE(term_is_pair(t));
        EXPECT_EQ(term_atom_text(term_right(term_left(term_left(t)))), std::string(1, letter));
        t = term_right(t);
    }
}

TEST(Checker, ATwentySeventhBoundNameFailsPlace) {
    Report r = check("K0,fun\\" + brace_chain(27));
    EXPECT_EQ(r.status, "place");
    EXPECT_EQ(r.say, "Place error in function fun.");
    EXPECT_EQ(r.vip, "fun");
    // One-letter names count too.
    Report main = check("x\\" + brace_chain(26));
    EXPECT_EQ(main.status, "place");
    EXPECT_EQ(main.say, "Place error.");
    EXPECT_EQ(main.vip, "");
}

TEST(Checker, TenParametersPassArity) {
    EXPECT_EQ(check("K0,fun\\a\\b\\c\\d\\e\\f\\g\\h\\i\\j\\K").status, "check");
}

TEST(Checker, InterningKeepsOnlyValueCells) {
    ASSERT_EQ(check("K0,gee\\x\\K x(K x)"), report_init());
    EXPECT_FALSE(interned_terms().empty());
    for (const TermRef& t : interned_terms()) EXPECT_TRUE(term_is_value(t));
    // Every definition that is a value is its own interned cell.
    for (const auto& [key, term] : definitions())
        if (term_is_value(term)) {
            EXPECT_EQ(interned_terms().count(term), 1u) << key;
        }
}

std::string log_text() {
    return read_file("/tmp/tavo.log");
}

// The lines of definitions named log... that the log gained while the program was
// checked; other tests may append lines of their own meanwhile.
std::string log_lines_of(const std::string& program, Report* report) {
    define(program);
    size_t before = log_text().size();
    *report = check_program();
    std::string added = log_text().substr(before);
    std::string mine;
    for (size_t start = 0; start < added.size();) {
        size_t end = added.find('\n', start);
        end = end == std::string::npos ? added.size() : end + 1;
        if (added.compare(start, 9, "First log") == 0) mine += added.substr(start, end - start);
        start = end;
    }
    return mine;
}

TEST(CheckerLog, OneLinePerDefinitionWithLongNamesBeforeRenaming) {
    Report r;
    std::string lines = log_lines_of("K0,logf\\count\\count,logg\\x\\x,logh\\total\\total", &r);
    EXPECT_EQ(r.status, "check");
    EXPECT_EQ(lines, "First logf: " + term_to_source_text(sexpr_read("((\\ count) count)")) +
                         "\nFirst logh: " + term_to_source_text(sexpr_read("((\\ total) total)")) +
                         "\n");
}

TEST(CheckerLog, TheFailingDefinitionLogsAndLaterOnesDoNot) {
    Report r;
    std::string lines = log_lines_of("K0,logf\\" + brace_chain(27) + ",logg\\count\\count", &r);
    EXPECT_EQ(r.status, "place");
    EXPECT_EQ(lines.rfind("First logf: ", 0), 0u);
    EXPECT_EQ(lines.find("First logg"), std::string::npos);
    // A failure in an earlier stage writes no line at all.
    lines = log_lines_of("undef,logg\\count\\count", &r);
    EXPECT_EQ(r.status, "alive");
    EXPECT_EQ(lines, "");
}

// A loader's table of new definitions, each item parsed from its text.
Definitions parsed(std::initializer_list<std::pair<const char*, const char*>> items) {
    Definitions table;
    for (const auto& [key, text] : items) table.emplace(key, parse_expression(text));
    return table;
}

TEST(CheckerStages, ALoaderCountsTheGlobalDefinitionsAsDefined) {
    define("K0,known\\K");
    ASSERT_EQ(check_program(), report_init());
    Definitions fresh = parsed({{"", "go"}, {"go", "K known undef"}, {"fine", "known"}});
    std::optional<Report> r = check_alive(fresh, definitions(), StageCaller::kLoader);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->status, "alive");
    EXPECT_EQ(r->say, "Alive function go references undefined function undef.");
    EXPECT_EQ(r->vip, "go");
    EXPECT_EQ(r->tip, "undef \"");
    // The program's own check, on the same table alone, meets K first.
    r = check_alive(fresh, fresh, StageCaller::kProgram);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->say, "Alive function go references undefined K.");

    Definitions more = parsed({{"", "K0"}, {"bad", "undef"}, {"user", "K bad"}, {"fine", "known"}});
    EXPECT_EQ(find_broken_definitions(more, definitions()), (std::set<std::string>{"bad", "user"}));
}

TEST(CheckerStages, TheLoadersShortenTheLocalKeyAsAName) {
    define("K0");
    ASSERT_EQ(check_program(), report_init());
    // Five bytes: a shortened name gets a blank and a double quote, an expression does not.
    Definitions fresh = parsed({{"", "K0"}, {"abcde", "x"}});
    std::optional<Report> loader = check_local(fresh, StageCaller::kLoader);
    ASSERT_TRUE(loader.has_value());
    EXPECT_EQ(loader->say, "Local variable x unbound in function abcde.");
    EXPECT_EQ(loader->vip, "abcde \"");
    EXPECT_EQ(loader->tip, "x");
    std::optional<Report> program = check_local(fresh, StageCaller::kProgram);
    ASSERT_TRUE(program.has_value());
    EXPECT_EQ(program->vip, "abcde");
}

TEST(CheckerLog, TheLoadersRenameWithoutALogLine) {
    define("K0");
    ASSERT_EQ(check_program(), report_init());
    Definitions fresh = parsed({{"", "K0"}, {"logl", "count\\total\\count"}});
    size_t before = log_text().size();
    EXPECT_FALSE(rename_long_binders(fresh, StageCaller::kLoader).has_value());
    EXPECT_EQ(log_text().substr(before).find("First logl"), std::string::npos);
    EXPECT_EQ(term_to_source_text(fresh.at("logl")),
              term_to_source_text(parse_expression("a\\b\\a")));
}

}  // namespace
