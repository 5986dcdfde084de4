// Tests of cork through the registry: the element replaced by kind, and where the change goes.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "numbers/bits.h"
#include "tests/builtins/primitives/notation.h"

namespace {

using notation::show;
using notation::value;

// Calls a builtin of three arguments; the parameter x holds the target during the call as the
// engine's list of arguments does, so a target nothing else holds has exactly three references.
TermRef call3(const char* name, TermRef x, const TermRef& a, const TermRef& b) {
    TermRef application = termref_apply3(value(name), x, a, b);
    return builtin_registry_init().at(name).function(std::move(application));
}

std::string cork(const std::string& x, const std::string& i, const std::string& e) {
    return show(call3("cork", value(x), value(i), value(e)));
}

TEST(Cork, BytesOfRawValuesAndTexts) {
    const struct {
        const char *x, *i, *e, *answer;
    } cases[] = {
        {"p:abc", "1", "120", "p:axc"},
        {"p:abc", "01", "120", "p:abx"},
        {"p:abc", "03", "120", "p:xbc"},
        {"p:abc", "3", "120", "Z"},
        {"p:abc", "04", "120", "Z"},
        // The low 8 bits of the value in two's complement.
        {"p:abc", "0", "353", "p:abc"},
        {"p:abc", "0", "01",
         "p:\xff"
         "bc"},
        {"p:abc", "0", "[a]", "Z"},
        {"p:abc", "0", "J(K,Z)", "Z"},
        {"p:", "0", "120", "Z"},
        {"[a[b]c]", "2", "120", "[a[x]c]"},
        {"[a[b]c]", "1", "120", "Z"},
        {"[a[b]c]", "3", "120", "Z"},
        {"[a[b]c]", "01", "120", "[a[b]x]"},
        {"[a[b]c]", "5", "120", "Z"},
        {"[a[b]c]", "06", "120", "Z"},
        // No bracket goes in; a newline does.
        {"[abc]", "0", "91", "Z"},
        {"[abc]", "0", "93", "Z"},
        {"[abc]", "0", "10", "[\nbc]"},
        // A text of pairs is answered as one atom; the pair of [ab] and [cd] is ab[cd].
        {"P([ab],[cd])", "3", "120", "[ab[xd]]"},
        {"P([ab],[cd])", "2", "120", "Z"},
        {"[]", "0", "120", "Z"},
        {"[]", "01", "120", "Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(cork(c.x, c.i, c.e), c.answer) << c.x << " " << c.i;
}

TEST(Cork, BitsOfRealsAndNumbers) {
    const struct {
        const char *x, *i, *e, *answer;
    } cases[] = {
        {"r1", "63", "K", "r-1"},
        {"r1", "01", "K", "r-1"},
        {"r1", "01", "Kx", "r-1"},
        {"r1", "52", "H", "r0.5"},
        {"r1", "064", "K", "r1"},
        {"r1", "0", "K", "r1"},
        // The index is tested before the element.
        {"r1", "64", "K", "Z"},
        {"r1", "065", "K", "Z"},
        {"r1", "64", "Q", "Z"},
        {"r1", "0", "Q", "Z"},
        {"r1", "0", "P(K,H)", "Z"},
        {"5", "1", "H", "05"},
        {"05", "1", "K", "5"},
        {"5", "0", "H", "005"},
        {"5", "01", "K", "7"},
        {"5", "04", "K", "5"},
        {"5", "05", "K", "Z"},
        {"5", "4", "H", "1"},
        {"5", "100", "H", "5"},
        {"5", "10", "K", "261"},
        {"64", "8", "H", "0"},
        {"64", "01", "K", "96"},
        {"00", "1", "H", "Z"},
        {"5", "1", "7", "Z"},
        // -3 as a bit list: bits 1, 0, 1 below the terminating bit.
        {"J(K,J(H,J(K,K)))", "1", "K", "3"},
        {"J(K,Z)", "0", "K", "Z"},
        // A bit far above the number needs a vector of that many bits.
        {"5", "9223372036854775807", "K", "Z"},
        {"5", "9223372036854775807", "H", "5"},
    };
    for (const auto& c : cases) EXPECT_EQ(cork(c.x, c.i, c.e), c.answer) << c.x << " " << c.i;
}

TEST(Cork, RefusedTargetsAndIndices) {
    const struct {
        const char *x, *i;
    } cases[] = {
        {"K", "0"},       {"Z", "0"},       {"P(K,I)", "0"}, {"p:abc", "r0"},
        {"p:abc", "[0]"}, {"p:abc", "p:a"}, {"p:abc", "00"}, {"r1", "J(K,Z)"},
    };
    for (const auto& c : cases) EXPECT_EQ(cork(c.x, c.i, "120"), "Z") << c.x << " " << c.i;
}

TEST(Cork, AnAtomOnlyTheCallHoldsChangesInPlace) {
    for (const char* x : {"p:abc", "[abc]"}) {
        TermRef target = value(x);
        Term* cell = target.get();
        TermRef answer = call3("cork", std::move(target), value("1"), value("120"));
        EXPECT_EQ(answer.get(), cell) << x;
        EXPECT_EQ(show(answer), x[0] == 'p' ? "p:axc" : "[axc]");
    }
}

TEST(Cork, AnAtomHeldElsewhereIsCopied) {
    for (const char* x : {"p:abc", "[abc]"}) {
        TermRef target = value(x);
        TermRef answer = call3("cork", target, value("1"), value("120"));
        EXPECT_NE(answer.get(), target.get()) << x;
        EXPECT_EQ(show(answer), x[0] == 'p' ? "p:axc" : "[axc]");
        EXPECT_EQ(show(target), x);
        // The same byte again still gives a copy.
        EXPECT_NE(call3("cork", target, value("1"), value("98")).get(), target.get());
    }
}

// A bit set or cleared in a long number gives the atom of exactly the changed code, for numbers
// and indices on both sides of the long-conversion crossovers, of both kinds and signs.
TEST(Cork, BitsOfLongNumbers) {
    std::mt19937_64 rng(5);
    for (int64_t bits : {60, 64, 65, 700, 1300, 5000, 40000, 200000}) {
        std::string digits(1, char('1' + rng() % 9));
        while (int64_t(digits.size()) < bits * 3 / 10) digits.push_back(char('0' + rng() % 10));
        for (const std::string& x : {digits, "0" + digits, "00" + digits, "0000" + digits}) {
            std::string code = decimal_text_to_bits(x);
            int64_t n = bits_size(code);
            for (int64_t i : {int64_t(0), n / 2, n - 1, n + 5, 2 * n + 64}) {
                for (bool bit : {true, false}) {
                    std::string changed = code;
                    bits_put(i, bit, changed);
                    changed = bits_trim(changed);
                    std::string answer = cork(x, std::to_string(i), bit ? "K" : "H");
                    ASSERT_EQ(answer, bits_to_number_text(changed)) << bits << " " << i;
                    EXPECT_EQ(decimal_text_to_bits(answer), changed);
                }
            }
        }
    }
}

}  // namespace
