// Decoding of byte trees, double trees, bit lists, text trees and unfolded texts.
#include "engine/decode.h"

#include <gtest/gtest.h>

#include "term/raw.h"
#include "tests/engine/terms.h"

namespace {

// Builds small terms by hand and checks that the shape predicates accept or refuse them and that
// the readers return the expected byte, text or bracket text. Byte trees are complete binary trees
// of eight leaves, and eight such trees under further V nodes make a double tree. Text trees join
// byte trees with J nodes, and K is the empty text. The cases lean on atoms being classed by their
// first byte, on the first leaf being the lowest bit, and on one wrong place being enough for
// refusal.
TEST(PairByteTree, LeavesGiveTheBitsLowestFirst) {
    struct Case {
        const char* leaves;
        int byte;
    } cases[] = {{"KHHHHHHH", 1}, {"KKKKKKKK", 255}, {"HHHHHHHH", 0}, {"KHKHHKHK", 165}};
    for (const Case& c : cases) {
        TermRef tree = tree_of_eight("V", leaves_of(c.leaves));
        EXPECT_TRUE(is_pair_byte_tree(tree)) << c.leaves;
        EXPECT_EQ(byte_from_pair_tree(tree), c.byte) << c.leaves;
    }
}

// The bytes after the first are ignored in nodes and leaves alike: Kx still counts as a one, Hy as
// a zero and Vq as a V node, so the value stays 1.
TEST(PairByteTree, OnlyFirstBytesCount) {
    std::vector<TermRef> leaves = leaves_of("KHHHHHHH");
    leaves[0] = termref_from_text("Kx");
    leaves[1] = termref_from_text("Hy");
    EXPECT_EQ(byte_from_pair_tree(tree_of_eight("Vq", leaves)), 1);
}

TEST(PairByteTree, OtherShapesAreRefused) {
    for (TermRef bad :
         {termref_from_text("I"), termref_from_text("Q"), termref_from_text(""), sx("(K K)")}) {
        // The bad leaf visits all eight positions, since a check that skipped one position would
        // still pass with the fault placed elsewhere.
        for (int at = 0; at < 8; ++at) {
            std::vector<TermRef> leaves = leaves_of("KHKHKHKH");
            leaves[at] = bad;
            EXPECT_FALSE(is_pair_byte_tree(tree_of_eight("V", leaves))) << show(bad) << at;
        }
    }
    // "W" in the place of each of the seven "V" atoms, found by path from the root.
    for (int node = 0; node < 7; ++node) {
        std::vector<TermRef> level = leaves_of("KHKHKHKH");
        // Nodes are numbered downwards as they are built: 6 to 3 join the leaves, 2 and 1 join
        // those pairs, and 0 is the root. Exactly one node therefore gets W in each round.
        int index = 6;
        while (level.size() > 1) {
            std::vector<TermRef> up;
            for (size_t i = 0; i < level.size(); i += 2)
                up.push_back(term_apply2(termref_from_text(index-- == node ? "W" : "V"), level[i],
                                         level[i + 1]));
            level = up;
        }
        EXPECT_FALSE(is_pair_byte_tree(level[0])) << node;
    }
    std::vector<TermRef> pairs;
    for (int i = 0; i < 8; ++i) pairs.push_back(sx("(V K H)"));
    EXPECT_FALSE(is_pair_byte_tree(tree_of_eight("V", pairs)));  // depth four
    // Only two levels deep, so leaves turn up where nodes are required.
    EXPECT_FALSE(is_pair_byte_tree(sx("(V (V K H) (V K H))")));
    EXPECT_FALSE(is_pair_byte_tree(tree_of_eight("J", leaves_of("KHKHKHKH"))));
    // The leaves suit a byte tree, but its nodes must be J, so V nodes alone cause the refusal.
    EXPECT_FALSE(is_byte_tree(tree_of_eight("V", leaves_of("IHIHIHIH"))));
}

TEST(DoubleTree, ReadsEightBytesLeftmostFirst) {
    const char* bytes[8] = {"KHHHHHHH", "HKHHHHHH", "HHHHHHHH", "KKKKKKKK",
                            "HHHHHHHH", "HHHHHHHH", "HHHHKKKK", "HKHHHHHK"};
    std::vector<TermRef> subtrees;
    for (const char* b : bytes) subtrees.push_back(tree_of_eight("V", leaves_of(b)));
    TermRef tree = tree_of_eight("V", subtrees);
    EXPECT_TRUE(is_double_tree(tree));
    // The length 8 is needed because the expected bytes include zeros; without it the string would
    // end after the first two. The seventh subtree, HHHHKKKK, sets bits 4 to 7, which is
    // 16+32+64+128 = 0xf0.
    EXPECT_EQ(bytes_from_double_tree(tree), std::string("\x01\x02\x00\xff\x00\x00\xf0\x82", 8));
    subtrees[5] = tree_of_eight("V", leaves_of("HHHHHHHZ"));
    EXPECT_FALSE(is_double_tree(tree_of_eight("V", subtrees)));
    // A single byte tree is three levels deep where a double tree needs six.
    EXPECT_FALSE(is_double_tree(subtrees[0]));
}

// A double tree in which the node or leaf at one place, counted in the order
// the tree is built (the 64 leaves first, then the nodes level by level up to
// the root), is replaced by the atom given.
TermRef double_tree_with(int place, const char* replacement) {
    std::vector<TermRef> level;
    int counted = 0;
    for (int i = 0; i < 64; ++i)
        level.push_back(termref_from_text(counted++ == place ? replacement : (i % 3 ? "H" : "K")));
    while (level.size() > 1) {
        std::vector<TermRef> up;
        for (size_t i = 0; i < level.size(); i += 2)
            up.push_back(term_apply2(termref_from_text(counted++ == place ? replacement : "V"),
                                     level[i], level[i + 1]));
        level = up;
    }
    return level[0];
}

TEST(DoubleTree, EveryNodeAndLeafIsExamined) {
    EXPECT_TRUE(is_double_tree(double_tree_with(-1, "")));
    // Leaf 0 is a K and place 100 is a V node in the second level of nodes, so these replacements
    // keep the first byte and the tree stays valid.
    EXPECT_TRUE(is_double_tree(double_tree_with(0, "Kx")));
    EXPECT_TRUE(is_double_tree(double_tree_with(100, "Vq")));
    for (int place = 0; place < 127; ++place)
        EXPECT_FALSE(is_double_tree(double_tree_with(place, place < 64 ? "I" : "W"))) << place;
}

// A cell is (J bit rest), where the bit begins with K or H and the rest is another cell, an atom
// beginning with K, or a digit atom. A digit atom is a list by itself, but a bare K is not: it
// only ends a chain.
TEST(BitList, ShapesOfChainsOfCells) {
    struct Case {
        const char* term;
        bool expected;
    } cases[] = {
        {"K", false},
        {"Kx", false},
        {"H", false},
        {"Z", false},
        {"0", true},
        {"5", true},
        {"00", true},
        {"9z", true},
        {"(J K K)", true},
        {"(J H 5)", true},
        {"(J H (J K K))", true},
        {"(J K Kq)", true},
        {"(J K H)", false},
        {"(V K K)", false},
        {"(J Q K)", false},
        {"(J K (K K))", false},
        {"(K K)", false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_bit_list(sx(c.term)), c.expected) << c.term;
    EXPECT_FALSE(is_bit_list(termref_from_text("")));
}

// The last case shows that reading does not depend on the check: the Z leaf makes the tree
// malformed, yet it simply adds no bit and the byte is still 1.
TEST(ByteTree, LeavesBeginningWithIAreOnes) {
    struct Case {
        const char* leaves;
        int byte;
        bool well_formed;
    } cases[] = {{"IHHHHHHH", 1, true},
                 {"IIIIIIII", 255, true},
                 {"HHHHHHHH", 0, true},
                 {"IHIHHIHI", 165, true},
                 {"IHHHHHHZ", 1, false}};
    for (const Case& c : cases) {
        TermRef tree = tree_of_eight("J", leaves_of(c.leaves));
        EXPECT_EQ(is_byte_tree(tree), c.well_formed) << c.leaves;
        EXPECT_EQ(byte_from_tree(tree), c.byte) << c.leaves;
    }
}

// A one-byte raw atom unfolds with a V node at its root; with a J node there
// instead it is the byte tree of that byte.
TEST(ByteTree, UnfoldedRawByteWithAJRoot) {
    TermRef unfolded = raw_byte_to_tree(termref_from_string("(a)\xa5"));
    EXPECT_FALSE(is_byte_tree(unfolded));
    // The unfolded root is ((V l) r), so l is the right of its left part and r is its right part.
    // Both subtrees are reused and only the root atom changes.
    TermRef rooted =
        term_apply2(termref_from_text("J"), term_right(term_left(unfolded)), term_right(unfolded));
    ASSERT_TRUE(is_byte_tree(rooted));
    EXPECT_EQ(byte_from_tree(rooted), 0xa5);
    EXPECT_TRUE(is_text_tree(rooted));
    EXPECT_EQ(text_from_tree(rooted), "\xa5");
}

// Bit i decides leaf i, lowest first: 'h' is 104 = 8+32+64, giving HHHIHIIH.
TermRef byte_tree_of(unsigned char b) {
    std::string letters;
    for (int i = 0; i < 8; ++i) letters += (b >> i) & 1 ? 'I' : 'H';
    return tree_of_eight("J", leaves_of(letters));
}

TEST(TextTree, ConcatenationOfAnyShape) {
    TermRef hi = term_apply2(termref_from_text("J"), byte_tree_of('h'), byte_tree_of('i'));
    EXPECT_EQ(text_from_tree(sx("K")), "");
    EXPECT_EQ(text_from_tree(sx("(J K K)")), "");
    EXPECT_EQ(text_from_tree(hi), "hi");
    TermRef k_hi = term_apply2(termref_from_text("J"), termref_from_text("K"), hi);
    EXPECT_TRUE(is_text_tree(k_hi));
    EXPECT_EQ(text_from_tree(k_hi), "hi");
    EXPECT_TRUE(is_text_tree(sx("(J K K)")));
    EXPECT_FALSE(is_text_tree(sx("H")));
    EXPECT_FALSE(is_text_tree(sx("(J K H)")));
    EXPECT_FALSE(is_text_tree(sx("(V K K)")));
}

// K is the empty list and (J list element) appends at the end. In the third case the list [[]]
// gains the element [[[]]], giving [[][[[]]]]. A part that fits neither form turns the whole
// answer into Z.
TEST(JoinBracketList, UndoesTheShapesOfUnfolding) {
    struct Case {
        const char* term;
        const char* joined;
    } cases[] = {
        {"K", "[]"}, {"(J K K)", "[[]]"}, {"(J (J K K) (J K (J K K)))", "[[][[[]]]]"},
        {"H", "Z"},  {"(J K Z)", "Z"},    {"(V K K)", "Z"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(term_atom_text(join_bracket_list(sx(c.term))), c.joined) << c.term;
}

// The unfolded numeral of the byte a is written back as the byte.
TEST(JoinBracketList, NumeralsOfBytesBecomeBytes) {
    // ((J K) u([[][]][[][]][[]]))... built from the numeral text of "a".
    std::string numeral = "[[[]][[][]][[]]]";  // 199 stands for the byte a
    // Unfold the numeral by hand: a group's elements, last outermost.
    std::vector<std::vector<TermRef>> open;
    // Each entry of the stack holds the list built so far for one open group. The first entry
    // stands for the outermost brackets, which the loop skips.
    open.emplace_back();
    open.back().push_back(termref_from_text("K"));
    for (size_t i = 1; i + 1 < numeral.size(); ++i) {
        if (numeral[i] == '[') {
            open.emplace_back();
            open.back().push_back(termref_from_text("K"));
        } else {
            // The finished group is copied out before its entry is popped, then appended to its
            // parent. For [[][]] the list grows from K to (J K K) to (J (J K K) K).
            TermRef done = open.back().back();
            open.pop_back();
            open.back().back() = term_apply2(termref_from_text("J"), open.back().back(), done);
        }
    }
    TermRef element = open.back().back();
    // The numeral becomes the only element of a list, so the brackets in the expected [a] belong
    // to that list.
    TermRef list = term_apply2(termref_from_text("J"), termref_from_text("K"), element);
    EXPECT_EQ(term_atom_text(join_bracket_list(list)), "[a]");
}

// Deep chains in either child are walked without growing the process stack.
TEST(Decoders, DeepChainsInBothDirections) {
    const int depth = 1000000;
    TermRef j = termref_from_text("J"), k = termref_from_text("K");
    TermRef left = k, right = k;
    for (int i = 0; i < depth; ++i) {
        left = termref_apply2(j, left, k);
        right = termref_apply2(j, k, right);
    }
    EXPECT_TRUE(is_text_tree(left));
    EXPECT_TRUE(is_text_tree(right));
    EXPECT_EQ(text_from_tree(left), "");
    std::string joined = term_atom_text(join_bracket_list(left));
    // Each of the million empty elements adds two characters, and the enclosing brackets add the
    // last two.
    EXPECT_EQ(joined.size(), size_t(2 * depth + 2));
    std::string nested = term_atom_text(join_bracket_list(right));
    // Here each level wraps the previous list as its single element, so the brackets nest instead
    // of standing side by side; the innermost K gives the extra pair.
    EXPECT_EQ(nested, std::string(depth + 1, '[') + std::string(depth + 1, ']'));
    TermRef cells = k;
    for (int i = 0; i < depth; ++i) cells = term_apply2(j, termref_from_text("H"), cells);
    EXPECT_TRUE(is_bit_list(cells));
}

}  // namespace
