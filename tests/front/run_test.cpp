// The run stage: evaluating the main expression and classifying its value.
#include "front/run.h"

#include <gtest/gtest.h>

#include <string>

#include "front/definer.h"
#include "front/prelude.h"
#include "front/printer.h"
#include "numbers/integer.h"
#include "term/shorten.h"
#include "tests/front/sexpr.h"

namespace {

// An argument array without arguments: its first entry is the null pointer.
const char* const kNoArguments[] = {nullptr};

int64_t no_arguments() {
    return static_cast<int64_t>(reinterpret_cast<intptr_t>(kNoArguments));
}

void define(const std::string& text) {
    install_prelude();
    Report defined = define_program(text);
    ASSERT_EQ(defined.status, "check") << defined.say;
}

Report run(const std::string& text) {
    define(text);
    return run_program(no_arguments());
}

TEST(RunStage, AnIntegerResultReplacesTheMainExpression) {
    EXPECT_EQ(run("K42"), report_init());
    TermRef main = definition_main_term();
    ASSERT_TRUE(number_is_integer(main));
    EXPECT_EQ(term_to_int(main), 42);
}

TEST(RunStage, TheMainExpressionReceivesTheArgumentAddress) {
    EXPECT_EQ(run("x\\x"), report_init());
    EXPECT_EQ(term_to_int(definition_main_term()), no_arguments());
}

TEST(RunStage, AGlobalThatNeedsItselfIsACycle) {
    Report r = run("loop,loop\\loop");
    EXPECT_EQ(r.status, "cycle");
    EXPECT_EQ(r.say, "Cycle detected on function loop.");
    EXPECT_EQ(r.vip, "loop");
    EXPECT_EQ(r.tip, "");
}

TEST(RunStage, ValuesThatAreNoIntegerAreOutOfRange) {
    struct Case {
        const char* program;
        const char* printed;
    };
    const Case cases[] = {
        {"K[some text]", "[some text]"},
        {"K(K1)", "K1"},
    };
    for (const Case& c : cases) {
        Report r = run(c.program);
        EXPECT_EQ(r.status, "range") << c.program;
        EXPECT_EQ(r.say,
                  std::string("The program must return an integer. Instead we encountered:\n") +
                      c.printed);
        EXPECT_EQ(r.tip, c.printed);
        EXPECT_EQ(r.vip, "");
    }
}

// Defines the program, then makes its main expression K applied to the given value, so
// that the value is what the evaluation answers.
Report run_answering(TermRef value) {
    define("K0");
    definitions().insert_or_assign("", term_new_pair(termref_from_text("K"), std::move(value)));
    return run_program(no_arguments());
}

TEST(RunStage, ARaisedErrorBecomesTheReportItCarries) {
    Report carried = report_init();
    carried.say = "Something [went] wrong.";
    carried.status = "roads";
    carried.vip = "v";
    carried.tip = "t";
    carried.way = "w";
    EXPECT_EQ(run_answering(report_to_term(carried)), carried);
}

TEST(RunStage, AtomsThatOnlyLookLikeMarkersAreOutOfRange) {
    // A raw atom begins with "(", not ")"; a lone "]" atom is no raised error, since only
    // a pair carries a Report.
    Report raw = run_answering(termref_from_text("(a)x"));
    EXPECT_EQ(raw.status, "range");
    EXPECT_EQ(raw.tip, "cape[x]");
    Report bracket = run_answering(termref_from_text("]undefined"));
    EXPECT_EQ(bracket.status, "range");
    EXPECT_EQ(bracket.tip, "()");
}

TEST(RunStage, ACheckerFailureEvaluatesNothing) {
    define("undef");
    TermRef main = definition_main_term();
    Report r = run_program(no_arguments());
    EXPECT_EQ(r.status, "alive");
    EXPECT_EQ(definition_main_term().get(), main.get());
}

}  // namespace
