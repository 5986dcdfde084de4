// Substitution of closed values for variables, alone and as globals contract.
#include "engine/contract.h"

#include <gtest/gtest.h>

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
