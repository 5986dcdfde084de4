// Finding the first binder that binds something other than a valid name.
#include "term/binder_check.h"

#include <gtest/gtest.h>

#include "tests/front/sexpr.h"

namespace {

// The bad binder found, written out, or "none".
std::string bad_binder(const char* term) {
    TermRef found = find_bad_binder(sexpr_read(term));
    if (!term_is_pair(found)) {
        EXPECT_EQ(term_atom_text(found), "");
        return "none";
    }
    return sexpr(found);
}

TEST(BinderCheck, LambdaBinders) {
    struct Case {
        const char* term;
        const char* expected;
    };
    const Case cases[] = {
        {"((\\ x) x)", "none"},         {"((\\ a_word) x)", "none"},
        {"((\\ _) x)", "none"},         {"((\\ A) x)", "none"},
        {"((\\ [+]) x)", "none"},       {"((\\ +) x)", "((\\ +) x)"},
        {"((\\ 2) x)", "((\\ 2) x)"},   {"((\\ [a]) x)", "((\\ [a]) x)"},
        {"((\\ \"\") x)", "((\\ ) x)"}, {"((\\ (a b)) x)", "((\\ (a b)) x)"},
        {"(plus (g 1))", "none"},
    };
    for (const Case& c : cases) EXPECT_EQ(bad_binder(c.term), c.expected) << c.term;
}

TEST(BinderCheck, SearchOrder) {
    struct Case {
        const char* term;
        const char* expected;
    };
    const Case cases[] = {
        // The outer of two nested bad binders, and the left of two side by side.
        {"((\\ 1) ((\\ 2) x))", "((\\ 1) ((\\ 2) x))"},
        {"(((\\ 1) x) ((\\ 2) x))", "((\\ 1) x)"},
        // A brace pattern that is a pair is bad even when its names are valid.
        {"((({ (a b)) z) w)", "((({ (a b)) z) w)"},
        // A brace form searches its value before its body, and skips its pattern.
        {"((({ v) ((\\ 1) z)) ((\\ 2) w))", "((\\ 1) z)"},
        {"((({ v) z) ((\\ 2) w))", "((\\ 2) w)"},
        // A brace with only two arguments is an ordinary pair: its parts are searched.
        {"(({ ((\\ 3) y)) z)", "((\\ 3) y)"},
    };
    for (const Case& c : cases) EXPECT_EQ(bad_binder(c.term), c.expected) << c.term;
}

TEST(BinderCheck, DeepTermsNeedNoMachineStack) {
    // A million nested lambdas: far deeper than a recursive search survives.
    TermRef t = sexpr_read("((\\ 7) x)");
    TermRef head = sexpr_read("(\\ x)");
    for (int i = 0; i < 1000000; ++i) t = term_new_pair(head, t);
    EXPECT_EQ(sexpr(find_bad_binder(t)), "((\\ 7) x)");
}

}  // namespace
