// Name lists and the walks that collect free and bound names.
#include "front/names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/front/sexpr.h"

namespace {

TermRef atom(const char* text) {
    return termref_from_text(text);
}

TermRef list_of(const std::vector<std::string>& names) {
    TermRef list = atom("()");
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        list = term_new_pair(termref_from_string(*it), list);
    return list;
}

// The names of a list joined by blanks.
std::string names(TermRef list) {
    std::string out;
    while (term_is_pair(list)) {
        if (!out.empty()) out += ' ';
        out += term_atom_text(term_left(list));
        list = term_right(list);
    }
    return out;
}

TEST(NameList, InsertCopiesTheFrontAndSharesTheTail) {
    TermRef list = list_of({"a", "c"});
    TermRef tail = term_right(list);
    TermRef out = name_list_insert(list, atom("b"));
    EXPECT_EQ(sexpr(out), "(a (b (c ())))");
    EXPECT_NE(out.get(), list.get());
    EXPECT_EQ(term_right(term_right(out)).get(), tail.get());
    EXPECT_EQ(names(list), "a c");  // the argument list is unchanged
}

TEST(NameList, InsertOfAPresentNameAnswersTheSameCell) {
    TermRef list = list_of({"a", "c"});
    EXPECT_EQ(name_list_insert(list, atom("c")).get(), list.get());
    EXPECT_EQ(names(name_list_insert(list, atom("d"))), "a c d");
    EXPECT_EQ(names(name_list_insert(atom("()"), atom("x"))), "x");
}

TEST(NameList, UnionMergesInByteOrderWithoutDuplicates) {
    struct Case {
        std::vector<std::string> a, b;
        const char* expected;
    };
    const Case cases[] = {
        {{"a", "c"}, {"b", "c"}, "a b c"},
        {{}, {"x"}, "x"},
        {{"x"}, {}, "x"},
        {{"a"}, {"B"}, "B a"},  // upper case sorts first
        {{"b"}, {"ab"}, "ab b"},
        {{"ab"}, {"a", "abc"}, "a ab abc"},  // a prefix sorts first
    };
    for (const Case& c : cases)
        EXPECT_EQ(names(name_list_union(list_of(c.a), list_of(c.b))), c.expected);
}

TEST(NameList, UnionSharesTheRestOfTheLongerList) {
    TermRef b = list_of({"b", "c", "d"});
    TermRef out = name_list_union(list_of({"a"}), b);
    EXPECT_EQ(term_right(out).get(), b.get());
}

TEST(NameList, ContainsRemoveAndLength) {
    TermRef list = list_of({"B", "a", "ab"});
    EXPECT_TRUE(name_list_contains(list, atom("ab")));
    EXPECT_TRUE(name_list_contains(list, atom("B")));
    EXPECT_FALSE(name_list_contains(list, atom("b")));
    EXPECT_FALSE(name_list_contains(list, atom("A")));
    EXPECT_EQ(names(name_list_remove(list, atom("a"))), "B ab");
    EXPECT_EQ(names(name_list_remove(list, atom("zz"))), "B a ab");
    EXPECT_EQ(name_list_length(list), 3);
    EXPECT_EQ(name_list_length(atom("()")), 0);
    EXPECT_EQ(name_list_length(atom("plus")), 0);
    EXPECT_EQ(sexpr(name_list_single(atom("x"))), "(x ())");
}

TEST(NameWalks, FreeNames) {
    struct Case {
        const char* term;
        const char* expected;
    };
    const Case cases[] = {
        {"((\\ x) (plus x y))", "plus y"},
        {"5", ""},
        {"[text]", ""},
        {"\"()\"", ""},
        // A brace form binds its name in the body, not in the value.
        {"((({ v) (f v)) (g v))", "f g v"},
        {"((({ v) 1) (g v))", "g"},
        // An operator bound as "[+]" removes the free name "+".
        {"((\\ [+]) (+ a))", "a"},
        {"(\\ x)", "x"},  // a binder head alone is no name
        {"(K (K x))", "K x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names(free_names(sexpr_read(c.term))), c.expected) << c.term;
}

TEST(NameWalks, BoundNamesSplitIntoLettersAndOthers) {
    TermRef t = sexpr_read("((\\ count) ((\\ x) (({ [+]) body)))");
    EXPECT_EQ(names(bound_names_not_letters(t)), "[+] count");
    EXPECT_EQ(names(bound_names_letters(t)), "x");
    // A brace pattern that is a pair contributes only the binders inside it.
    EXPECT_EQ(names(bound_names_not_letters(sexpr_read("((({ (a bb)) z) w)"))), "");
}

TEST(NameWalks, DeepTermsNeedNoMachineStack) {
    // A million nested lambdas ((\ x) (f ...)): far deeper than a recursive walk survives.
    TermRef t = atom("end");
    TermRef lambda = atom("\\");
    TermRef x = atom("x");
    TermRef f = atom("f");
    TermRef head = term_new_pair(lambda, x);
    for (int i = 0; i < 1000000; ++i) t = term_new_pair(head, term_new_pair(f, t));
    EXPECT_EQ(names(free_names(t)), "end f");
    EXPECT_EQ(names(bound_names_letters(t)), "x");
    EXPECT_EQ(names(bound_names_not_letters(t)), "");
}

}  // namespace
