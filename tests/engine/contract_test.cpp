// Substitution of closed values for variables, alone and as globals contract.
#include "engine/contract.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "engine/registry.h"
#include "engine/step.h"
#include "front/prelude.h"
#include "term/tables.h"
#include "tests/engine/terms.h"

namespace {

class Substitution : public ::testing::Test {
  protected:
    void SetUp() override { install_prelude(); }
    void TearDown() override { reset_globals(); }
};

TEST_F(Substitution, BindersShieldTheirBodies) {
    struct Case {
        const char* term;
        const char* result;
    } cases[] = {
        {"x", "5"},
        {"(V x y)", "(V 5 y)"},
        {"(\\ x (V x))", "(\\ x (V x))"},
        {"(\\ y (x y))", "(\\ y (5 y))"},
        {"({ x (K x) x)", "({ x (K 5) x)"},  // the bound value sees x, the body its own x
        {"({ y (K x) (V x y))", "({ y (K 5) (V 5 y))"},
        {"(\\ x ({ x (K x) x))", "(\\ x ({ x (K x) x))"},
        {"[x]", "[x]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(show(term_substitute(sx(c.term), termref_from_text("5"), 'x')), c.result)
            << c.term;
}

TEST_F(Substitution, PartsWithoutTheVariableAreShared) {
    TermRef t = sx("(V (K y) x)");
    TermRef r = term_substitute(t, termref_from_text("5"), 'x');
    EXPECT_EQ(term_left(r).get(), term_left(t).get());
    TermRef same = sx("(V y)");
    EXPECT_EQ(term_substitute(same, termref_from_text("5"), 'x').get(), same.get());
}

// Substitution as its rules are written, one variable at a time, recursing on
// the term (the terms here are small).
TermRef literal_substitute(const TermRef& t, const TermRef& v, char x) {
    if ((term_free_variable_mask(t) >> (x - 'a') & 1) == 0) return t;
    if (term_binder_kind(t) == 'u')
        return term_new_pair(term_left(t), literal_substitute(term_right(t), v, x));
    if (term_binder_kind(t) == 'i') {
        TermRef brace_y = term_left(term_left(t));
        TermRef z = literal_substitute(term_right(term_left(t)), v, x);
        TermRef w = term_right(t);
        if (term_first_char(term_right(brace_y)) != x) w = literal_substitute(w, v, x);
        return term_new_pair(term_new_pair(brace_y, z), w);
    }
    if (is_bracket_text(t)) return t;
    if (!term_is_pair(t)) return v;
    return term_new_pair(literal_substitute(term_left(t), v, x),
                         literal_substitute(term_right(t), v, x));
}

void collect_cells(const TermRef& t, std::set<const Term*>& cells) {
    if (!cells.insert(t.get()).second || !term_is_pair(t)) return;
    collect_cells(term_left(t), cells);
    collect_cells(term_right(t), cells);
}

// Same shape, and the same cells wherever the expected term shares a cell of
// the given ones (the original term and the values); new pairs elsewhere.
::testing::AssertionResult same_sharing(const TermRef& expected, const TermRef& actual,
                                        const std::set<const Term*>& given) {
    if (given.count(expected.get()) != 0) {
        if (actual.get() == expected.get()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "not shared: " << show(actual);
    }
    if (given.count(actual.get()) != 0 || !term_is_pair(expected) || !term_is_pair(actual))
        return ::testing::AssertionFailure() << show(expected) << " vs " << show(actual);
    auto left = same_sharing(term_left(expected), term_left(actual), given);
    if (!left) return left;
    return same_sharing(term_right(expected), term_right(actual), given);
}

// Small terms over the letters a to c, with lambda and brace forms, texts,
// numbers and prelude combinators.
TermRef random_term(std::mt19937& random, int depth) {
    static const char* const atoms[] = {"a", "b", "c", "a", "b", "c", "V", "K", "[t]", "5"};
    static const char* const letters[] = {"a", "b", "c"};
    int pick = depth == 0 ? 0 : int(random() % 8);
    if (pick < 3) return termref_from_text(atoms[random() % 10]);
    TermRef letter = termref_from_text(letters[random() % 3]);
    if (pick == 3)
        return term_new_pair(term_new_pair(termref_from_text("\\"), letter),
                             random_term(random, depth - 1));
    if (pick == 4)
        return term_apply2(term_new_pair(termref_from_text("{"), letter),
                           random_term(random, depth - 1), random_term(random, depth - 1));
    return term_new_pair(random_term(random, depth - 1), random_term(random, depth - 1));
}

// The one-pass substitution of the engine against the rules one variable at a
// time: the same terms, sharing the same parts.
TEST_F(Substitution, MatchesTheRulesOnRandomTerms) {
    std::mt19937 random(20240611);
    const char* values[] = {"[v]", "(K 3)", "(\\ a (V a))"};
    for (int round = 0; round < 3000; ++round) {
        TermRef t = random_term(random, 6);
        TermRef v = sx(values[round % 3]);
        char x = char('a' + round % 3);
        std::set<const Term*> given;
        collect_cells(t, given);
        collect_cells(v, given);
        TermRef expected = literal_substitute(t, v, x);
        EXPECT_TRUE(same_sharing(expected, term_substitute(t, v, x), given)) << show(t);
    }
}

// Contracting a global substitutes all its arguments in one pass; the result
// must be the one of the rules, last argument first, binders of one letter
// included.
TEST_F(Substitution, GlobalsMatchTheRulesOnRandomBodies) {
    std::mt19937 random(7);
    const char* binder_sets[] = {"abc", "aba", "ccc", "cab"};
    TermRef args[3] = {sx("1"), sx("[two]"), sx("(K 3)")};
    for (int round = 0; round < 1000; ++round) {
        TermRef body = random_term(random, 6);
        if (term_binder_kind(body) == 'u') continue;  // a fourth binder
        const char* binders = binder_sets[round % 4];
        TermRef d = body;
        for (int i = 3; i-- > 0;)
            d = term_new_pair(term_new_pair(termref_from_text("\\"),
                                            termref_from_string(std::string(1, binders[i]))),
                              d);
        definitions()["three"] = d;
        TermRef x = termref_apply3(termref_from_text("three"), args[0], args[1], args[2]);
        if (term_free_variable_mask(x) != 0) continue;
        TermRef expected = body;
        for (int i = 3; i-- > 0;) expected = literal_substitute(expected, args[i], binders[i]);
        std::set<const Term*> given;
        collect_cells(body, given);
        for (const TermRef& a : args) collect_cells(a, given);
        TermRef next = reduce_step(term_new_pair(termref_from_text("I"), x));
        EXPECT_TRUE(same_sharing(expected, term_right(next), given)) << show(d);
    }
}

// Contracting a global substitutes all its arguments at once; the result must
// be the one of substituting them one by one, last argument first.
TEST_F(Substitution, GlobalsMatchSubstitutionOneByOne) {
    const char* bodies[] = {
        "(V a (V b c))",
        "(K (\\ b (V a b c)))",
        "({ c (V a c) (V b c))",
        "({ a (\\ c (V a b c)) (V a c))",
        "(V (\\ a a) (\\ b (\\ c (V a b c))))",
    };
    for (const char* body : bodies) {
        definitions()["three"] = sx(std::string("(\\ a (\\ b (\\ c ") + body + ")))");
        TermRef next = reduce_step(sx("(I (three 1 [two] (K 3)))"));
        TermRef expected = term_substitute(
            term_substitute(term_substitute(sx(body), sx("(K 3)"), 'c'), sx("[two]"), 'b'), sx("1"),
            'a');
        EXPECT_EQ(show(term_right(next)), show(expected)) << body;
    }
}

}  // namespace

namespace {

// Contraction looks a head up in the registry only when it begins with a
// lower-case letter; a builtin named otherwise would be taken for a global.
TEST(BuiltinHeads, EveryBuiltinNameBeginsWithALowerCaseLetter) {
    for (const auto& [name, builtin] : builtin_registry_init()) {
        ASSERT_FALSE(name.empty());
        EXPECT_TRUE(name[0] >= 'a' && name[0] <= 'z') << name;
    }
}

}  // namespace
