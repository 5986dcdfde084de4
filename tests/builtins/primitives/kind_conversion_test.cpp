// Tests of real, lits, lots, type and tern through the registry, as tables of cases.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "engine/unfold.h"
#include "numbers/real.h"
#include "term/tables.h"
#include "tests/builtins/primitives/notation.h"

namespace {

using notation::answer;
using notation::call;
using notation::show;
using notation::value;

using namespace std::string_literals;

// The 64-bit pattern of a real answer; the test fails for any other answer.
uint64_t pattern_of(const TermRef& t) {
    // The expected nine bytes are one leading byte and the eight bytes of the double. The size is
    // tested again before the copy because a failed EXPECT does not return, and a short text must
    // not be read past its end.
    std::string text = term_atom_text(t);
    EXPECT_EQ(text.size(), 9u) << show(t);
    uint64_t p = 0;
    if (text.size() == 9) std::memcpy(&p, text.data() + 1, 8);
    return p;
}

// Tests compare bit patterns instead of doubles, since == would accept 0.0 for -0.0 and would
// reject a NaN that came back unchanged.
uint64_t pattern(double d) {
    uint64_t p;
    std::memcpy(&p, &d, 8);
    return p;
}

// Raw and bracket texts are read as decimal text up to the first byte that does not fit: "1.5", a
// zero byte and "9" give 1.5, and the pair of [1] and [5] is the text 1[5], which gives 1. A text
// without a leading number gives 0, not "Z".
TEST(Real, ValuesAsReals) {
    const struct {
        std::string x;
        double real;
    } cases[] = {
        {"05", -5.0},
        {"0", 0.0},
        {"123456789012345678901234567890", 123456789012345678901234567890.0},
        {"J(K,J(K,J(H,J(K,K))))", 6.0},
        {"00", 0.0},
        {"002", 0.5},
        {"p:2.5", 2.5},
        {"p:xyz", 0.0},
        {"p:", 0.0},
        {"p:1.5\0"
         "9"s,
         1.5},
        {"p: -1e3x", -1000.0},
        {"[2.5e1]", 25.0},
        {"[abc]", 0.0},
        {"P([1],[5])", 1.0},
        {"r-0", -0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pattern_of(call("real", value(c.x))), pattern(c.real)) << c.x;
    for (const char* x : {"K", "Z", "J(K,Z)", "12x", "P(K,I)"})
        EXPECT_EQ(answer("real", x), "Z") << x;
    TermRef r = value("r3.25");
    EXPECT_EQ(call("real", r).get(), r.get());
}

// The all-ones pattern and 0x7ff0000000000001 are NaNs, so this also requires the payload bits of
// a NaN to survive unfolding and reading back.
TEST(Real, TurnsTheUnfoldedFormOfARealBack) {
    for (uint64_t p : {uint64_t{0}, ~uint64_t{0}, pattern(-2.5), uint64_t{0x7ff0000000000001}}) {
        double d;
        std::memcpy(&d, &p, 8);
        EXPECT_EQ(pattern_of(call("real", real_unfold(term_from_double(d)))), p);
    }
}

// Rebuilds a double tree with one leaf replaced; every other leaf keeps its place.
TermRef with_leaf(const TermRef& tree, int index, const char* leaf, int span = 64) {
    if (span == 1) return value(leaf);
    // A node is ((head l) r), and each half holds half of the leaves. Only the nodes on the path
    // to the leaf are rebuilt, the other subtrees are shared. Index 37 of 64 goes right (5 of 32),
    // left, left, right (1 of 4), left, right.
    TermRef head = term_left(term_left(tree)), l = term_right(term_left(tree)),
            r = term_right(tree);
    int half = span / 2;
    if (index < half)
        l = with_leaf(l, index, leaf, half);
    else
        r = with_leaf(r, index - half, leaf, half);
    return term_new_pair(term_new_pair(head, l), r);
}

TEST(Real, DoubleTreeWithOtherLeavesIsRefused) {
    TermRef tree = real_unfold(term_from_double(1.0));
    // Leaf 0 stands for the lowest bit, which is clear in 1.0. Putting Kx there sets it, so an
    // atom other than plain K can also count as a one.
    EXPECT_EQ(pattern_of(call("real", with_leaf(tree, 0, "Kx"))), pattern(1.0) | 1);
    EXPECT_EQ(answer("real", show(value("K"))), "Z");
    for (const char* leaf : {"I", "Z", "J(K,K)"})
        EXPECT_EQ(show(call("real", with_leaf(tree, 37, leaf))), "Z") << leaf;
}

// Raw bytes are read lowest first, so 01 02 is 1 + 2 * 256 = 513. From a longer value the first
// eight bytes count, as a signed number: eight ff bytes and a 05 give "01", minus one. In the list
// for 6, the cells after the first two K are the bits from the lowest up, H for 0 and K for 1,
// with the top one left out: H, K and the implied 1 make 110.
TEST(Lits, ValuesAsNumbers) {
    const struct {
        std::string x;
        std::string lits;
    } cases[] = {
        {"p:\x01\x02", "513"},
        {std::string("p:") + std::string(8, '\xff') + "\x05", "01"},
        {"p:" + std::string(255, 'a') + "b", "7016996765293437281"},
        {"p:", "0"},
        {"p:\0\0\0\0\0\0\0\x80"s, "09223372036854775808"},
        {"[]", "0"},
        {"[ab]", "25185"},
        {"P([a],[b])", "1566727009"},
        {"r0", "00"},
        {"r-0", "00"},
        {"rinf", "00"},
        {"rnan", "00"},
        {"J(K,J(K,K))", "1"},
        {"J(K,J(K,J(H,J(K,K))))", "6"},
        {"J(K,5)", "11"},
        {"J(K,K)", "0"},
        {"J(H,K)", "00"},
        {"0123", "0123"},
        {"00", "00"},
        {"K", "Z"},
        {"Z", "Z"},
        {"P(K,I)", "Z"},
        {"J(K,Z)", "Z"},
        {"J(K,J(K,J(Q,K)))", "Z"},
        {"J(K,12x)", "Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(answer("lits", c.x), c.lits) << c.x;
    TermRef atom = value("0123");
    // A number that is already an atom still comes back as a new cell, unlike a real passed to
    // real.
    EXPECT_NE(call("lits", atom).get(), atom.get());
    // The exact number of a real has the real's value.
    for (double d : {1.5, -0.375, 1e300, 5e-324})
        EXPECT_EQ(pattern_of(call("real", call("lits", term_from_double(d)))), pattern(d)) << d;
}

// Numbers and raw values become lists of J cells, while a text gets its canonical shape: [ab[cd]]
// ends in a group and splits into a pair, but [a[b]c] ends in a plain byte and stays one atom.
TEST(Lots, ValuesAsLists) {
    const struct {
        std::string x;
        std::string lots;
    } cases[] = {
        {"p:", "K"},
        {"p:\0"s, "((J H) K)"},
        {"p:\x01", "((J K) K)"},
        {"p:\x01\0"s, "((J H) ((J K) K))"},
        {"p:\0\0"s, "((J H) ((J H) K))"},
        {"p:\x02", "((J K) ((J H) K))"},
        {"0", "((J K) K)"},
        {"00", "((J H) K)"},
        {"5", "((J K) ((J K) ((J K) ((J H) K))))"},
        {"J(K,5)", "((J K) ((J K) ((J K) ((J K) ((J H) K)))))"},
        {"J(K,Kz)", "((J K) Kz)"},
        {"[ab[cd]]", "([ab] [cd])"},
        {"[a[b]c]", "[a[b]c]"},
        {"[]", "[]"},
        {"K", "K"},
        {"Kq", "Kq"},
        {"Z", "Z"},
        {"P(K,I)", "Z"},
        {"J(K,Z)", "Z"},
        {"J(K,J(K,P(K,K)))", "Z"},
        {"12x", "Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(answer("lots", c.x), c.lots) << c.x;
}

// The list of a raw value of random bytes, some of them zero at its end, cell for cell: k cells
// "H" for its k trailing zero bytes' bits, one "K", then the kept bytes' bits below the highest.
TEST(Lots, RawValuesCellForCell) {
    // The fixed seed makes the same payloads on each run, so a failure can be repeated.
    std::mt19937_64 rng(3);
    for (size_t n : {1, 2, 7, 8, 9, 31, 200}) {
        for (size_t zeros : {0, 1, 2, 9}) {
            std::string payload(n, '\0');
            for (char& c : payload) c = char(rng());
            payload.append(zeros, '\0');
            // The kept length is counted from the payload, not taken from n, because the last
            // random byte may itself be zero.
            size_t kept = payload.size();
            while (kept > 0 && payload[kept - 1] == 0) --kept;
            std::string bits(payload.size() - kept, 'H');
            bits += 'K';
            for (size_t i = 0; i < 8 * kept; ++i)
                bits += ((static_cast<unsigned char>(payload[i / 8]) >> (i % 8)) & 1) ? 'K' : 'H';
            // The last K is the highest set bit, which the list leaves implied, and the zeros
            // above it go too. For the byte 02, "KHKHHHHHH" becomes "KH". When no byte is kept,
            // the K removed is the separator, so one zero byte gives just "H".
            bits.erase(bits.rfind('K'));
            TermRef list = call("lots", value("p:" + payload));
            std::string cells;
            for (; term_is_pair(list); list = term_right(list))
                cells += show(term_right(term_left(list)));
            EXPECT_EQ(cells, bits) << n << " " << zeros;
            EXPECT_EQ(show(list), "K");
        }
    }
}

TEST(Lots, RealIsItsSixtyFourBits) {
    TermRef list = call("lots", term_from_double(-1.0));
    uint64_t bits = 0;
    int cells = 0;
    // Bit i of the pattern is cell i, lowest first. A real keeps all 64 cells, with no top bit
    // left implied as in a raw value.
    for (; term_is_pair(list); list = term_right(list), ++cells)
        if (show(term_right(term_left(list))) == "K") bits |= uint64_t{1} << cells;
    EXPECT_EQ(cells, 64);
    EXPECT_EQ(show(list), "K");
    EXPECT_EQ(bits, pattern(-1.0));
}

// The copy has new outer pairs but reuses the (J x) heads and the end atom of its argument, which
// the pointer comparisons check.
TEST(Lots, ListCellsAndEndAreShared) {
    TermRef x = value("J(K,J(H,K))");
    TermRef list = call("lots", x);
    EXPECT_NE(list.get(), x.get());
    EXPECT_EQ(term_left(list).get(), term_left(x).get());
    EXPECT_EQ(term_left(term_right(list)).get(), term_left(term_right(x)).get());
    EXPECT_EQ(term_right(term_right(list)).get(), term_right(term_right(x)).get());
    TermRef k = value("K");
    EXPECT_EQ(call("lots", k).get(), k.get());
}

// Lists of a million cells are made, copied and read without growing the machine stack.
TEST(Lots, DeepNumberList) {
    const int depth = 1000000;
    TermRef cell = term_left(value("J(H,K)"));
    TermRef list = value("K");
    for (int i = 0; i < depth; ++i) list = term_new_pair(cell, list);
    list = term_new_pair(term_left(value("J(K,K)")), list);
    TermRef copy = call("lots", list);
    int cells = 0;
    // Plain cell pointers walk both lists while the two handles keep them alive. The loop stops at
    // an unshared head or at an end, so the full count together with a == b shows that every head
    // and the end are shared.
    const Term *a = copy.get(), *b = list.get();
    for (; term_header_is_atom(a) == term_header_is_atom(b) && !term_header_is_atom(a); ++cells) {
        if (term_left_cell(a) != term_left_cell(b)) break;
        a = term_right_cell(a);
        b = term_right_cell(b);
    }
    EXPECT_EQ(cells, depth + 1);
    EXPECT_EQ(a, b);
    EXPECT_EQ(show(call("look", list, value(std::to_string(depth + 1).c_str()))), "K");
    // 125000 bytes of ff hold 1000000 set bits. The implied top bit and the leading K cancel out,
    // so this list has a million cells as well.
    EXPECT_EQ(show(call("type", call("lots", value("p:" + std::string(depth / 8, '\xff'))))),
              "[hint]");
}

TEST(Type, KindNamesAreInterned) {
    const struct {
        const char* x;
        const char* type;
    } cases[] = {
        {"5", "[hint]"},  {"J(K,K)", "[hint]"}, {"00", "[numb]"}, {"J(H,K)", "[numb]"},
        {"p:", "[post]"}, {"r1", "[real]"},     {"[]", "[zits]"}, {"P([a],[b])", "[zits]"},
        {"K", "[void]"},  {"P(K,I)", "[void]"},
    };
    for (const auto& c : cases) EXPECT_EQ(answer("type", c.x), c.type) << c.x;
    // Two integers must get the very same name cell, and that cell must be in the interned set.
    // The name is itself a text, so its own type is [zits].
    TermRef first = call("type", value("5"));
    EXPECT_EQ(call("type", value("7")).get(), first.get());
    EXPECT_EQ(interned_terms().count(first), 1u);
    EXPECT_EQ(show(call("type", first)), "[zits]");
}

TEST(Tern, EqualTermsShareOneCell) {
    for (const char* text : {"P(K,P(I,[ab]))", "Z", "p:\0x", "r1", "J(K,5)"}) {
        TermRef a = call("tern", value(text));
        TermRef b = call("tern", value(text));
        EXPECT_EQ(a.get(), b.get()) << text;
        EXPECT_EQ(show(a), show(value(text))) << text;
    }
    // A term whose structure is new and whose children are canonical is entered itself.
    TermRef fresh = term_new_pair(call("tern", value("unusedname")), call("tern", value("[q]")));
    // This holds only while no equal pair is in the set already, otherwise tern would answer that
    // older cell. The unusual name in the left child keeps the pair new.
    EXPECT_EQ(call("tern", fresh).get(), fresh.get());
}

}  // namespace
