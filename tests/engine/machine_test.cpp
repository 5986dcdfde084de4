// The machine's steps against the step rules on the term form.
#include "engine/machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/contract.h"
#include "engine/registry.h"
#include "engine/step.h"
#include "front/prelude.h"
#include "term/tables.h"
#include "tests/engine/terms.h"

namespace {

// (zzup x): the raised pair ("]" x), shaped like a report.
TermRef builtin_zzup(TermRef application) {
    return term_new_pair(termref_from_text("]"), term_right(application));
}

// (zzsole x): "K" when x has the three references of an argument that nothing
// else holds, else "H".
TermRef builtin_zzsole(TermRef application) {
    TermRef x = term_right(application);
    return termref_from_text(term_refcount(x.get()) == 3 ? "K" : "H");
}

TermRef lambdas(int n, TermRef body) {
    for (int i = n; i-- > 0;)
        body = term_new_pair(term_new_pair(termref_from_text("\\"),
                                           termref_from_string(std::string(1, char('a' + i)))),
                             body);
    return body;
}

// Fresh tables for each run, so that globals evaluated once by one run are
// evaluated again by the other; T defined anew when a definition is given.
void fresh_tables(const char* t = nullptr) {
    install_prelude();
    if (t != nullptr) definitions()["T"] = sx(t);
    for (const char* name : {"plus", "dash", "less", "same"})
        definitions()[name] = lambdas(2, termref_from_text("Z"));
    builtin_registry_init()["zzup"] = Builtin{1, builtin_zzup};
    definitions()["zzup"] = lambdas(1, termref_from_text("Z"));
    builtin_registry_init()["zzsole"] = Builtin{1, builtin_zzsole};
    definitions()["zzsole"] = lambdas(1, termref_from_text("Z"));
    const char* globals[][2] = {
        {"loop", "(\\ a (loop a))"},
        {"twice", "(\\ f (\\ x (f (f x))))"},
        {"lazy", "(\\ a (C K (loop K)))"},  // a partial lazy application in the body
        {"lazy2", "(\\ a (B (loop K)))"},   // one that needs two frames
        {"pair", "(\\ a (\\ b (V a b)))"},
        {"once", "(plus 1 2)"},             // evaluated once
        {"cyc", "(I cyc)"},                 // needs its own value
        {"fun", "(K (\\ a (V a a)) [z])"},  // a lambda value, kept behind (B I)
        {"count", "(\\ n (\\ a (less n 1 a (count (dash n 1) (plus a 1)))))"},
    };
    for (auto& g : globals) definitions()[g[0]] = sx(g[1]);
}

bool final_state(const TermRef& state) {
    TermRef k = term_left(state), x = term_right(state);
    engine_analyze(x.get());
    return !term_is_pair(k) && term_first_char(k) == 'I' && engine_is_value(x.get());
}

// Every state of an evaluation of the term, at most `limit` of them, taken on
// the term form by reduce_step.
std::vector<std::string> literal_states(const std::string& text, int limit,
                                        const char* t = nullptr) {
    fresh_tables(t);
    std::vector<std::string> states;
    TermRef state = term_new_pair(termref_from_text("I"), sx(text));
    for (int i = 0; i < limit; ++i) {
        states.push_back(show(state));
        if (final_state(state)) break;
        state = reduce_step(std::move(state));
    }
    return states;
}

// The same, taken by the machine, each with the number of steps taken to it:
// the machine may take two steps at once.
std::vector<std::pair<int, std::string>> machine_states(const std::string& text, int limit,
                                                        const char* t = nullptr) {
    fresh_tables(t);
    std::vector<std::pair<int, std::string>> states;
    EngineMachine m;
    engine_machine_load(m, term_new_pair(termref_from_text("I"), sx(text)));
    for (int i = 0; i < limit;) {
        states.emplace_back(i, show(engine_machine_state(m)));
        if (engine_machine_done(m)) break;
        i += engine_machine_step(m);
    }
    return states;
}

void expect_same_steps(const std::string& text, int limit, const char* t = nullptr) {
    std::vector<std::string> literal = literal_states(text, limit, t);
    std::vector<std::pair<int, std::string>> machine = machine_states(text, limit, t);
    ASSERT_FALSE(machine.empty()) << text;
    // Every state the machine shows is the literal one of its step, and an
    // evaluation that ends does so after the same number of steps.
    for (const auto& [step, state] : machine) {
        if (step >= int(literal.size())) break;
        ASSERT_EQ(state, literal[step]) << text << " at step " << step;
    }
    if (int(literal.size()) < limit) {
        ASSERT_EQ(machine.back().first + 1, int(literal.size())) << text;
    } else {
        ASSERT_GE(machine.back().first, limit - 2) << text;
    }
}

class Machine : public ::testing::Test {
  protected:
    void TearDown() override { reset_globals(); }
};

TEST_F(Machine, HandWrittenTermsTakeTheSameSteps) {
    const char* cases[] = {
        "(lazy [a] [y])",                      // the partial application takes the argument frame
        "(K (C K (loop K)) [x] [y])",          // arguments owed by two frames
        "(lazy2 [a] [x] [y])",                 // two arguments, the topmost first
        "(lazy [a])",                          // no frame: its arguments are evaluated
        "({ x (plus 1 2) (V x x))",            // a brace form waits for its bound value
        "({ x (K 5) (V x x))",                 // a bound value that is one already
        "(pair (zzup [m]) (loop K))",          // a raised result drops the frames
        "(pair (]x [m] [n]) [b])",             // an error atom
        "(pair cyc [b])",                      // a cycle
        "(pair once once)",                    // a global evaluated once
        "(fun [q])",                           // a lambda value behind (B I)
        "(count 5 0)",                         // a counting loop
        "(K [a] [b] [c])",                     // over-applied
        "(S K K (K [a]))",                     // S duplicates its argument
        "(twice (pair [a]) [b])",              // a partial application as an argument
        "(5 (plus 1 1))",                      // a number unfolds
        "([ab] G)",                            // a text unfolds
        "(pair (zzsole (pair [u] [v])) [w])",  // the sole holder's count
        "(T [a] (K [b]))",                     // an argument frame written by the program
    };
    for (const char* c : cases) expect_same_steps(c, 2000);
}

// A value meeting an argument frame is applied to the frame's argument in one
// go of two steps, the taking of the frame and the contraction of T, and only
// while T is defined as the prelude defines it.
TEST_F(Machine, ArgumentFramesMeetingValuesTakeTwoStepsAtOnce) {
    const char* term = "(I K [a] [b])";  // (I K) becomes K while [a] and [b] wait
    EXPECT_LT(machine_states(term, 100).size(), literal_states(term, 100).size());
    expect_same_steps(term, 100);
    const char* others[] = {
        "(\\ a (\\ a (a a)))",    // one letter twice
        "(\\ a (\\ b (V a b)))",  // another body
        "(\\ b (\\ a (b a)))",    // the binders the other way round
    };
    for (const char* t : others) {
        EXPECT_EQ(machine_states(term, 100, t).size(), literal_states(term, 100, t).size()) << t;
        expect_same_steps(term, 100, t);
    }
}

// Random closed terms over the prelude's combinators, data atoms, lambda and
// brace forms, builtins and the globals above.
struct Generator {
    uint64_t seed;
    uint64_t next(uint64_t n) {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        return (seed >> 33) % n;
    }
    std::string term(int depth, const std::string& vars) {
        static const char* atoms[] = {"K",    "S",   "C",   "B",    "I",     "T",    "V",
                                      "H",    "Z",   "W",   "F",    "N",     "L",    "0",
                                      "5",    "12",  "[a]", "[]",   "twice", "pair", "lazy",
                                      "once", "fun", "cyc", "plus", "dash",  "less"};
        uint64_t pick = next(depth <= 0 ? 3 : 9);
        if (pick == 0 && !vars.empty()) return std::string(1, vars[next(vars.size())]);
        if (pick <= 2) return atoms[next(sizeof atoms / sizeof *atoms)];
        if (pick == 3) {
            char v = char('a' + next(4));
            return "(\\ " + std::string(1, v) + " " + term(depth - 1, vars + v) + ")";
        }
        if (pick == 4) {
            char v = char('a' + next(4));
            return "({ " + std::string(1, v) + " " + term(depth - 1, vars) + " " +
                   term(depth - 1, vars + v) + ")";
        }
        if (pick == 5) return "(zzup " + term(depth - 1, vars) + ")";
        std::string out = "(" + term(depth - 1, vars);
        for (uint64_t i = 1 + next(3); i-- > 0;) out += " " + term(depth - 1, vars);
        return out + ")";
    }
};

TEST_F(Machine, RandomTermsTakeTheSameSteps) {
    Generator g{2024};
    for (int i = 0; i < 400; ++i) expect_same_steps(g.term(4, ""), 300);
}

}  // namespace
