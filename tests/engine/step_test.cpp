// Evaluation of hand-built closed terms over the prelude.
#include "engine/step.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/contract.h"
#include "engine/registry.h"
#include "front/prelude.h"
#include "term/tables.h"
#include "tests/engine/terms.h"

namespace {

// What the test builtins saw, in call order.
std::string& calls() {
    static std::string log;
    return log;
}

uint32_t last_count = 0;

TermRef last_argument(const TermRef& application) {
    return term_right(application);
}

// (zzlog x): logs the text of x and answers x.
TermRef builtin_zzlog(TermRef application) {
    TermRef x = last_argument(application);
    calls() += term_atom_text(x);
    return x;
}

// zzcount: logs "#" and answers "0".
TermRef builtin_zzcount(TermRef application) {
    (void)application;
    calls() += "#";
    return termref_from_text("0");
}

// (zzfresh x): a new text atom.
TermRef builtin_zzfresh(TermRef application) {
    (void)application;
    return termref_from_text("[abc]");
}

// (zzcount3 x): records the reference count of x as the builtin sees it.
TermRef builtin_zzrefs(TermRef application) {
    TermRef x = last_argument(application);
    last_count = term_refcount(x.get());
    return termref_from_text("K");
}

// (zzraise x): the raised pair ("]" x), shaped like a report.
TermRef builtin_zzraise(TermRef application) {
    TermRef x = last_argument(application);
    return term_new_pair(termref_from_text("]"), x);
}

// (zzredefine x): makes "target" answer [new] from now on, overwriting its
// entry in place, and answers K.
TermRef builtin_zzredefine(TermRef application) {
    (void)application;
    definitions()["target"] = sx("(\\ a [new])");
    return termref_from_text("K");
}

// (zzswap x): removes "swapped" and defines "spare" instead, so that the
// size of Definitions stays, says so, and answers K.
TermRef builtin_zzswap(TermRef application) {
    (void)application;
    definitions().erase("swapped");
    definitions()["spare"] = sx("[spare]");
    engine_heads_changed();
    return termref_from_text("K");
}

// (zznest x): evaluates the global "inner" in a nested run of the loop, as
// the loaders do, and answers its value.
TermRef builtin_zznest(TermRef application) {
    (void)application;
    return eval_loop(term_new_pair(termref_from_text("I"), termref_from_text("inner")));
}

struct TestBuiltin {
    const char* name;
    uint8_t arity;
    BuiltinFunction function;
};
const TestBuiltin kTestBuiltins[] = {
    {"zzlog", 1, builtin_zzlog},     {"zzcount", 0, builtin_zzcount},
    {"zzfresh", 1, builtin_zzfresh}, {"zzrefs", 1, builtin_zzrefs},
    {"zzraise", 1, builtin_zzraise}, {"zzredefine", 1, builtin_zzredefine},
    {"zznest", 1, builtin_zznest},   {"zzswap", 1, builtin_zzswap}};

// A lambda of n binders a, b, ... over the body.
TermRef lambdas(int n, TermRef body) {
    for (int i = n; i-- > 0;)
        body = term_new_pair(term_new_pair(termref_from_text("\\"),
                                           termref_from_string(std::string(1, char('a' + i)))),
                             body);
    return body;
}

class Evaluation : public ::testing::Test {
  protected:
    void SetUp() override {
        install_prelude();
        calls().clear();
        for (const TestBuiltin& b : kTestBuiltins) {
            builtin_registry_init()[b.name] = Builtin{b.arity, b.function};
            definitions()[b.name] = lambdas(b.arity, termref_from_text("Z"));
        }
        define("loop", "(\\ a (loop a))");   // never ends, in constant space
        define("first", "(\\ a (\\ b a))");  // strict, ignores its second argument
        define("id", "(\\ a a)");            // strict identity
    }
    void TearDown() override { reset_globals(); }

    static void define(const std::string& name, const std::string& body) {
        definitions()[name] = sx(body);
    }

    static std::string eval(const std::string& term) { return show(evaluate(sx(term))); }

    // The value of the term when the loop reaches it within the steps.
    static std::optional<TermRef> eval_within(TermRef t, int steps) {
        TermRef state = term_new_pair(termref_from_text("I"), t);
        for (int i = 0; i < steps; ++i) {
            TermRef k = term_left(state), x = term_right(state);
            engine_analyze(x.get());
            if (!term_is_pair(k) && term_first_char(k) == 'I' && engine_is_value(x.get())) return x;
            state = reduce_step(std::move(state));
        }
        return std::nullopt;
    }
    static bool ends(const std::string& term) { return eval_within(sx(term), 20000).has_value(); }
};

TEST_F(Evaluation, ValuesComeBackWithoutAStep) {
    for (const char* text : {"5", "[ab]", "(K [a])", "(V K H)", "(\\ a a)"}) {
        TermRef t = sx(text);
        Term* cell = t.get();
        EXPECT_EQ(evaluate(t).get(), cell) << text;
    }
}

TEST_F(Evaluation, LazyAndStrictHeads) {
    struct Case {
        const char* term;
        const char* value;  // nullptr: the evaluation does not end
    } cases[] = {
        {"(K [a] (loop K))", "[a]"},        // a lazy head drops its unevaluated argument
        {"(first [a] (loop K))", nullptr},  // a strict head evaluates every argument first
        {"(K I [b] [c])", "[c]"},           // ((K I) b) is contracted first, then applied to c
        {"(S K K (K [a]))", "(K [a])"},     // S duplicates; its arguments are not evaluated first
    };
    for (const Case& c : cases) {
        std::optional<TermRef> v = eval_within(sx(c.term), 20000);
        if (c.value == nullptr) {
            EXPECT_FALSE(v.has_value()) << c.term;
        } else {
            ASSERT_TRUE(v.has_value()) << c.term;
            EXPECT_EQ(show(*v), c.value) << c.term;
        }
    }
}

TEST_F(Evaluation, StrictArgumentsAreEvaluatedLeftToRight) {
    define("pick", "(\\ a (\\ b (\\ c (V a c))))");
    EXPECT_EQ(eval("(pick (zzlog [x]) (zzlog [y]) (zzlog [z]))"), "(V [x] [z])");
    EXPECT_EQ(calls(), "[x][y][z]");
}

// A partial application of a lazy head takes its missing argument from the
// argument frame and drops the never-ending argument unevaluated; without a
// frame its arguments are evaluated.
TEST_F(Evaluation, LazyPartialApplicationsTakeArgumentFrames) {
    define("f", "(\\ a (C K (loop K)))");
    EXPECT_EQ(eval("(f [a] [y])"), "[y]");
    EXPECT_FALSE(ends("(f [a])"));
}

TEST_F(Evaluation, BraceFormsWaitForTheirBoundValue) {
    EXPECT_EQ(eval("({ x (zzlog [v]) (V x x))"), "(V [v] [v])");
    EXPECT_EQ(calls(), "[v]");
    EXPECT_FALSE(ends("({ x (loop K) K)"));
}

TEST_F(Evaluation, GlobalsWithoutParametersAreEvaluatedOnce) {
    define("four", "(\\ a (\\ b (\\ c (\\ d (V (V a b) (V c d))))))");
    define("once", "(zzlog [x])");
    define("every", "(zzlog [y])");
    global_names().insert("every");
    EXPECT_EQ(eval("(four once once every every)"), "(V (V [x] [x]) (V [y] [y]))");
    EXPECT_EQ(calls(), "[x][y][y]");
    EXPECT_EQ(eval("once"), "[x]");
    EXPECT_EQ(eval("every"), "[y]");
    EXPECT_EQ(calls(), "[x][y][y][y]");
    EXPECT_EQ(show(definitions()["once"]), "[x]");
    EXPECT_EQ(show(definitions()["every"]), "(zzlog [y])");
}

TEST_F(Evaluation, BuiltinsOfNoArgumentsAreCalledAtEveryUse) {
    define("both", "(\\ a (\\ b (V a b)))");
    EXPECT_EQ(eval("(both zzcount zzcount)"), "(V 0 0)");
    EXPECT_EQ(eval("zzcount"), "0");
    EXPECT_EQ(calls(), "###");
}

TEST_F(Evaluation, LambdaValuesAreStoredBehindBI) {
    define("f", "(K (\\ a (V a a)) [z])");
    EXPECT_EQ(eval("(f [q])"), "(V [q] [q])");
    EXPECT_EQ(show(definitions()["f"]), "(B I (\\ a (V a a)))");
    EXPECT_EQ(eval("(f [r])"), "(V [r] [r])");
}

TEST_F(Evaluation, CyclesEndWithTheirMarker) {
    define("cyc", "cyc");
    define("pp", "(id qq)");
    define("qq", "(id pp)");
    EXPECT_EQ(eval("(id cyc)"), ")cyc");
    EXPECT_EQ(eval("(id cyc)"), ")cyc");  // the black hole stays
    EXPECT_EQ(eval("(first pp [a])"), ")pp");
    EXPECT_EQ(show(definitions()["qq"]), ")");
    define("rr", "(id rr)");
    global_names().insert("rr");
    EXPECT_FALSE(ends("rr"));
}

TEST_F(Evaluation, RaisedResultsEndTheEvaluation) {
    EXPECT_EQ(eval("(first (id (zzraise [m])) (loop K))"), "(] [m])");
    EXPECT_EQ(eval("(first (id (]x [m] [n])) (loop K))"), "][m]");
    EXPECT_EQ(eval("(first (id (]x (V [a]) [n])) [b])"), "]");
    // A name analysed while it was defined and then removed.
    define("gone", "[v]");
    TermRef t = sx("(first (id gone) (loop K))");
    term_analyze(t);
    definitions().erase("gone");
    EXPECT_EQ(show(evaluate(t)), "]gone");
}

// A nested evaluation shares Definitions with the one around it: memoised
// values and black holes are seen by both, and a raised result of the nested
// run, answered by the builtin, ends the outer one too.
TEST_F(Evaluation, NestedEvaluationsShareTheGlobals) {
    define("both", "(\\ a (\\ b (V a b)))");
    define("inner", "(zzlog [x])");
    EXPECT_EQ(eval("(both (zznest K) inner)"), "(V [x] [x])");
    EXPECT_EQ(eval("(both inner (zznest K))"), "(V [x] [x])");
    EXPECT_EQ(calls(), "[x]");
    define("inner", "(zzraise [m])");
    EXPECT_EQ(eval("(first (zznest K) (loop K))"), "(] [m])");
    EXPECT_EQ(eval("(id inner)"), ")inner");  // the black hole was left in place
    // A marker answered by the builtin is an atom, an ordinary value here.
    EXPECT_EQ(eval("(both (zznest K) [y])"), "(V )inner [y])");
}

TEST_F(Evaluation, GlobalsSubstituteTheirArguments) {
    define("two", "(\\ a (\\ b (V a b)))");
    define("inner", "(\\ a (\\ a a))");
    EXPECT_EQ(eval("(two [x] [y])"), "(V [x] [y])");
    EXPECT_EQ(eval("(inner [x] [y])"), "[y]");  // the innermost binder of a letter wins
    EXPECT_EQ(eval("(\\ x (V x x) 5)"), "(V 5 5)");
}

TEST_F(Evaluation, DataAtomsUnfoldWhenApplied) {
    struct Case {
        const char* term;
        const char* value;
    } cases[] = {
        {"(5 (zzlog [a]))", "(V K 2)"},    {"(00 K)", "(V H K)"},
        {"([] V)", "(V (X J) K)"},         {"([ab] G)", "(V [a] [[[[][]][[]]][]])"},
        {"([[]] V)", "(V (X J) (J K K))"},
    };
    for (const Case& c : cases) EXPECT_EQ(eval(c.term), c.value) << c.term;
    EXPECT_EQ(calls(), "[a]");
}

TEST_F(Evaluation, RawAtomsUnfoldByTheirLength) {
    struct Case {
        std::string raw;
        const char* value;
    } cases[] = {
        {"()", "Z"},
        {std::string("(a)\xa5", 4), "(V (J (J I H) (J I H)) (J (J H I) (J H I)))"},
        {"(d)abcd", "(V (b)ab (b)cd)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(show(evaluate(term_new_pair(termref_from_string(c.raw), termref_from_text("K")))),
                  c.value);
}

// Every reference to an argument is one the builtin can account for: its
// application node, the list of gathered arguments and its own handle.
TEST_F(Evaluation, AnUnsharedArgumentHasThreeReferencesInABuiltin) {
    define("shared", "[abc]");
    struct Case {
        const char* term;
        uint32_t count;
    } cases[] = {
        {"(zzrefs (zzfresh K))", 3},
        {"(id (zzrefs (id (zzfresh K))))", 3},
        {"(\\ a (zzrefs a) (zzfresh K))", 3},
        {"(K (zzrefs (zzfresh K)) [x])", 3},
        {"(zzrefs shared)", 4},
        // evaluate kept a handle on its term for the whole evaluation, one
        // reference too many on what the first focus held.
        {"(\\ a (zzrefs a) [abc])", 3},
    };
    for (const Case& c : cases) {
        last_count = 0;
        EXPECT_EQ(eval(c.term), "K") << c.term;
        EXPECT_EQ(last_count, c.count) << c.term;
    }
}

// Atoms a program can see are new cells at every unfolding and every marker.
TEST_F(Evaluation, VisibleAtomsAreFresh) {
    TermRef a = evaluate(sx("(5 K)")), b = evaluate(sx("(5 K)"));
    EXPECT_NE(term_left(term_left(a)).get(), term_left(term_left(b)).get());
    define("cyc", "cyc");
    TermRef m1 = evaluate(sx("cyc")), m2 = evaluate(sx("cyc"));
    EXPECT_EQ(term_atom_text(m1), ")cyc");
    EXPECT_NE(m1.get(), m2.get());
}

TEST_F(Evaluation, DeepTermsGrowTheContinuationNotTheStack) {
    const int depth = 1000000;
    TermRef id = termref_from_text("id"), t = termref_from_text("[x]");
    for (int n = 0; n < depth; ++n) t = termref_apply(id, t);
    EXPECT_EQ(show(evaluate(std::move(t))), "[x]");
    // A lambda whose body holds the variable a million levels down.
    TermRef v = termref_from_text("V"), body = termref_from_text("a");
    for (int n = 0; n < depth; ++n) body = termref_apply2(v, body, v);
    TermRef lambda =
        term_new_pair(term_new_pair(termref_from_text("\\"), termref_from_text("a")), body);
    TermRef value = evaluate(term_new_pair(lambda, termref_from_text("K")));
    TermRef c = value;
    while (term_is_pair(c)) c = term_right(term_left(c));
    EXPECT_EQ(term_atom_text(c), "K");
}

// Contraction remembers what head names stand for while an evaluation runs;
// whatever changes the tables between evaluations must be seen by the next.
TEST_F(Evaluation, HeadsAreLookedUpAfreshInEveryEvaluation) {
    define("pick", "(\\ a (\\ b a))");
    EXPECT_EQ(eval("(pick [x] [y])"), "[x]");
    define("pick", "(\\ a (\\ b b))");
    EXPECT_EQ(eval("(pick [x] [y])"), "[y]");

    // One term evaluated again and again, so that its head is the same cell.
    TermRef use = sx("(zzfresh [q])");
    EXPECT_EQ(show(evaluate(use)), "[abc]");
    builtin_registry_init()["zzfresh"] = Builtin{1, builtin_zzlog};
    EXPECT_EQ(show(evaluate(use)), "[q]");
    // Removed from the registry while another builtin comes in, so that
    // neither table changes its size: the name is a plain global now.
    builtin_registry_init().erase("zzfresh");
    builtin_registry_init()["zzother"] = Builtin{1, builtin_zzlog};
    define("zzfresh", "(\\ a [global])");
    EXPECT_EQ(show(evaluate(use)), "[global]");

    // A fresh prelude empties the registry of the test builtins and rebuilds
    // it with the same number of entries as before the test added them.
    install_prelude();
    define("zzlog", "(\\ a [plain])");
    EXPECT_EQ(eval("(zzlog [q])"), "[plain]");
    EXPECT_EQ(calls(), "[q]");  // logged once, by the replaced zzfresh above
}

// A builtin that overwrites a definition during an evaluation: the uses of
// that name after it, in the same evaluation, see the new definition.
TEST_F(Evaluation, DefinitionsOverwrittenByABuiltinAreSeenAtOnce) {
    define("target", "(\\ a [old])");
    define("three", "(\\ a (\\ b (\\ c (V a c))))");
    EXPECT_EQ(eval("(three (target [1]) (zzredefine [2]) (target [3]))"), "(V [old] [new])");
}

// A definition removed while the evaluation runs, the table keeping its size:
// the next use of the name finds it gone once the change is announced.
TEST_F(Evaluation, HeadsChangedDuringAnEvaluationAreSeenAtOnce) {
    define("swapped", "(\\ a [old])");
    define("three", "(\\ a (\\ b (\\ c (V a c))))");
    EXPECT_EQ(eval("(three (swapped [1]) (zzswap [2]) (swapped [3]))"), "]swapped");
}

TEST_F(Evaluation, StepsFollowTheFrameRules) {
    struct Case {
        const char* k;
        const char* x;
        const char* next;
    } cases[] = {
        {"(B I id)", "[x]", "I (id [x])"},                                // a value meets its frame
        {"I", "(K [a] [b] [c])", "(B I (T [c])) (K [a] [b])"},            // over-applied
        {"I", "(first (id [x]) [y])", "(B I (T [y])) (first (id [x]))"},  // function part first
        {"I", "(first [x] (id [y]))", "(B I (first [x])) (id [y])"},  // last argument under a frame
        {"I", "(first (id [x]))", "(B I first) (id [x])"},            // a partial application
        {"I", "({ y (id [z]) y)", "(B I (\\ y y)) (id [z])"},         // the bound value first
        {"(B (B I (T [b])) (T [a]))", "(C K (id [e]))",
         "(B I (T [b])) (K [a] (id [e]))"},  // lazy: frames supply arguments
    };
    for (const Case& c : cases) {
        TermRef next = reduce_step(term_new_pair(sx(c.k), sx(c.x)));
        EXPECT_EQ(show(term_left(next)) + " " + show(term_right(next)), c.next)
            << c.k << " " << c.x;
    }
}

}  // namespace
