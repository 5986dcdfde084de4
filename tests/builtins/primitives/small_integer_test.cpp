// The word-sized answers of the arithmetic and comparison builtins against the general path.
//
// Short integer atoms are answered in machine words before the builtins look at kinds. Each pair
// below is also given as bit lists of the same values, which only the general path reads, and
// both answers must agree with each other and with 128-bit arithmetic on the texts.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "numbers/bits.h"
#include "numbers/number_code.h"
#include "tests/builtins/primitives/notation.h"

namespace {

using notation::call;

// The number text of v: "0", the digits, or "0" and the digits of -v.
std::string text_of(__int128 v) {
    if (v == 0) return "0";
    bool negative = v < 0;
    unsigned __int128 m = negative ? -(unsigned __int128)v : (unsigned __int128)v;
    std::string s;
    for (; m; m /= 10) s.insert(s.begin(), char('0' + int(m % 10)));
    return negative ? "0" + s : s;
}

__int128 value_of(const std::string& text) {
    bool negative = text.size() > 1 && text[0] == '0';
    __int128 v = 0;
    for (size_t i = negative ? 1 : 0; i < text.size(); ++i) v = v * 10 + (text[i] - '0');
    return negative ? -v : v;
}

// The same value as a bit list, which no word-sized path takes.
TermRef as_list(const std::string& text) {
    TermRef list = bits_to_list_term(number_to_bits(termref_from_string(text)));
    EXPECT_TRUE(term_is_pair(list)) << text;
    return list;
}

// What 128-bit arithmetic gives for the builtin on two integer texts.
std::string expected(const std::string& name, __int128 x, __int128 y) {
    auto truth = [](bool b) { return std::string(b ? "K" : "H"); };
    if (name == "plus") return text_of(x + y);
    if (name == "dash") return text_of(x - y);
    if (name == "mult") return text_of(x * y);
    if (name == "less") return truth(x < y);
    if (name == "gteq") return truth(x >= y);
    if (name == "same") return truth(x == y);
    if (name == "diff") return truth(x != y);
    if (y == 0) return "Z";
    __int128 q = x / y, r = x % y;
    if (name == "over") return text_of(r != 0 && (x < 0) != (y < 0) ? q - 1 : q);
    __int128 m = y < 0 ? -y : y, a = r < 0 ? -r : r;
    return text_of((x < 0) != (y < 0) && a != 0 ? m - a : a);
}

const char* const kNames[] = {"plus", "dash", "mult", "over", "cent",
                              "less", "gteq", "same", "diff"};

// One random integer text of 1 to 18 digits, with a sign mark half the time.
std::string random_text(std::mt19937_64& rng) {
    int digits = 1 + int(rng() % 18);
    std::string s(1, char('1' + rng() % 9));
    for (int i = 1; i < digits; ++i) s.push_back(char('0' + rng() % 10));
    if (rng() % 8 == 0) s = std::string(1, char('0' + rng() % 4));
    return rng() % 2 && s != "0" ? "0" + s : s;
}

void check_pair(const std::string& a, const std::string& b) {
    for (const char* name : kNames) {
        std::string want = expected(name, value_of(a), value_of(b));
        TermRef fast = call(name, termref_from_string(a), termref_from_string(b));
        ASSERT_FALSE(term_is_pair(fast)) << name << " " << a << " " << b;
        EXPECT_EQ(term_atom_text(fast), want) << name << " of " << a << " and " << b;
        // A fresh atom, held by this handle alone.
        EXPECT_EQ(term_refcount(fast.get()), 1u) << name << " of " << a << " and " << b;
        TermRef general = call(name, as_list(a), as_list(b));
        EXPECT_EQ(notation::show(general), want) << name << " of lists " << a << " and " << b;
    }
}

TEST(SmallIntegers, EdgeValuesAgreeWithTheGeneralPath) {
    const std::string nines(18, '9');
    const std::vector<std::string> edges = {"0",
                                            "1",
                                            "01",
                                            "2",
                                            "02",
                                            "7",
                                            "07",
                                            "10",
                                            "010",
                                            nines,
                                            "0" + nines,
                                            "1" + std::string(17, '0'),
                                            "0" + std::string(1, '1') + std::string(17, '0')};
    for (const std::string& a : edges)
        for (const std::string& b : edges) check_pair(a, b);
}

TEST(SmallIntegers, RandomPairsAgreeWithTheGeneralPath) {
    std::mt19937_64 rng(20);
    for (int i = 0; i < 3000; ++i) check_pair(random_text(rng), random_text(rng));
}

TEST(SmallIntegers, OtherOperandsKeepTheirGeneralAnswers) {
    // Exact numbers, "K", 19 digits, a text with an inner NUL and a negative zero are no short
    // integers; each answer is the general path's.
    struct Case {
        const char* name;
        std::string a, b, want;
    };
    const std::string nineteen = "1" + std::string(18, '0');
    const std::vector<Case> cases = {
        {"plus", "00", "1", "001"},
        {"plus", "K", "1", "Z"},
        {"less", "K", "1", "Z"},
        {"plus", nineteen, "1", "1" + std::string(17, '0') + "1"},
        {"dash", "1", nineteen, "0" + std::string(18, '9')},
        {"mult", std::string(18, '9'), std::string(18, '9'),
         std::string(17, '9') + "8" + std::string(17, '0') + "1"},
        {"same", nineteen, nineteen, "K"},
        {"over", "5", "0", "Z"},
        {"cent", "5", "0", "Z"},
        {"plus",
         std::string("1\0"
                     "2",
                     3),
         "1", "Z"},
        {"plus", "00", "00", "00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(notation::show(call(c.name, termref_from_string(c.a), termref_from_string(c.b))),
                  c.want)
            << c.name << " of " << c.a << " and " << c.b;
}

}  // namespace
