// Tests of the fixed-width reads and writes through the registry: the checked rec and rel
// families and the unchecked red and rem families.
#include <gtest/gtest.h>

#include <string>

#include "term/tables.h"
#include "term/text_value.h"
#include "tests/builtins/primitives/notation.h"

namespace {

using notation::answer;
using notation::show;
using notation::value;

// Calls a builtin of three arguments; the parameter x holds the target during the call as the
// engine's list of arguments does, so a target nothing else holds has exactly three references.
TermRef call3(const char* name, TermRef x, const TermRef& a, const TermRef& b) {
    TermRef application = termref_apply3(value(name), x, a, b);
    return builtin_registry_init().at(name).function(std::move(application));
}

std::string write(const char* name, const std::string& x, const std::string& i,
                  const std::string& v) {
    return show(call3(name, value(x), value(i), value(v)));
}

const std::string kEight255 = "p:" + std::string(8, '\xff');
const std::string kLargest = "9223372036854775807";

struct ReadCase {
    const char *name, *x, *i, *answer;
};

struct WriteCase {
    const char *name, *x, *i, *v;
    std::string answer;
};

TEST(CheckedRead, FieldsOfTextsAndRawValues) {
    const std::string eight = kEight255;
    const ReadCase cases[] = {
        {"rech", "[AB]", "0", "65"},
        {"reci", "[AB]", "0", "16961"},
        {"reci", "[AB]", "02", "16961"},
        {"reci", "[AB]", "01", "Z"},
        {"reci", "[AB]", "1", "Z"},
        {"rech", "[AB]", "2", "Z"},
        {"rech", "[AB]", "03", "Z"},
        {"rech", "[a[b]]", "1", "91"},
        {"recj", "[abcd]", "0", "1684234849"},
        // The pair of [a] and [bc] is the text a[bc].
        {"rech", "P([a],[bc])", "2", "98"},
        {"reci", "P([a],[bc])", "02", "23907"},
        {"relh", "p:abc", "0", "97"},
        {"relh", "p:abc", "01", "99"},
        {"reli", "p:abc", "1", "25442"},
        {"relj", "p:abc", "0", "Z"},
        {"relk", eight.c_str(), "0", "18446744073709551615"},
        {"relj", eight.c_str(), "4", "4294967295"},
        {"relk", eight.c_str(), "1", "Z"},
        {"relh", "p:", "0", "Z"},
        {"relh", "p:", "01", "Z"},
        {"rech", "[]", "0", "Z"},
        // The family's own kind only.
        {"rech", "p:abc", "0", "Z"},
        {"relh", "[abc]", "0", "Z"},
        {"relh", "5", "0", "Z"},
        {"rech", "K", "0", "Z"},
        // The index must be an integer.
        {"relh", "p:abc", "r0", "Z"},
        {"relh", "p:abc", "00", "Z"},
        {"relh", "p:abc", "J(K,Z)", "Z"},
        {"relh", "p:abc", "K", "97"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(answer(c.name, c.x, c.i), c.answer) << c.name << " " << c.x << " " << c.i;
    for (const char* name : {"rech", "reci", "recj", "reck", "relh", "reli", "relj", "relk"}) {
        const char* x = name[2] == 'c' ? "[abcdefghij]" : "p:abcdefghij";
        EXPECT_EQ(answer(name, x, kLargest), "Z") << name;
        EXPECT_EQ(answer(name, x, "09223372036854775808"), "Z") << name;
    }
}

TEST(CheckedWrite, FieldsOfRawValues) {
    const WriteCase cases[] = {
        {"rell", "p:abc", "0", "120", "p:xbc"},
        {"rell", "p:abc", "01", "120", "p:abx"},
        {"rell", "p:abc", "3", "120", "Z"},
        {"rell", "p:abc", "0", "01",
         "p:\xff"
         "bc"},
        {"rell", "p:abc", "0", "353", "p:abc"},
        {"relm", "p:abc", "0", "65536", std::string("p:\0\0c", 5)},
        {"relm", "p:abc", "1", "01", "p:a\xff\xff"},
        {"relm", "p:abc", "02", "25185", "p:aab"},
        {"relm", "p:abc", "2", "0", "Z"},
        {"reln", "p:abcd", "0", "1684234850", "p:bbcd"},
        {"rell", "p:", "0", "120", "Z"},
        {"rell", "[abc]", "0", "120", "Z"},
        {"rell", "p:abc", "[0]", "120", "Z"},
        {"rell", "p:abc", "0", "r1", "Z"},
        {"rell", "p:abc", "0", "J(K,Z)", "Z"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(write(c.name, c.x, c.i, c.v), c.answer) << c.name << " " << c.x << " " << c.i;
    EXPECT_EQ(write("relo", "p:" + std::string(8, 'a'), "0", "1"),
              "p:" + std::string("\x01", 1) + std::string(7, '\0'));
    for (const char* name : {"rell", "relm", "reln", "relo"})
        EXPECT_EQ(write(name, "p:abcdefghij", kLargest, "1"), "Z") << name;
}

TEST(CheckedWrite, FieldsOfTextsKeepTheirBracketCount) {
    const WriteCase cases[] = {
        {"recl", "[abc]", "0", "120", "[xbc]"},
        {"recl", "[abc]", "0", "01",
         "[\xff"
         "bc]"},
        {"recl", "[abc]", "0", "10", "[\nbc]"},
        // One byte: a bracket only for the same bracket.
        {"recl", "[abc]", "0", "91", "Z"},
        {"recl", "[a[b]]", "1", "91", "[a[b]]"},
        {"recl", "[a[b]]", "1", "120", "Z"},
        {"recl", "[a[b]]", "3", "93", "[a[b]]"},
        // Two bytes: any change that keeps the count, in either order.
        {"recm", "[a[]b]", "1", "31096", "[axyb]"},
        {"recm", "[a[]b]", "1", "23389", "[a][b]"},
        {"recm", "[abcd]", "1", "23416", "Z"},
        {"recm", "[axyb]", "1", "23899", "[a[]b]"},
        // No byte outside the field is read.
        {"recn", "[[ab]cdef]", "04", "2054781047", "[[ab]wxyz]"},
        {"recl", "P([a],[bc])", "2", "120", "[a[xc]]"},
        {"recl", "P([a],[bc])", "1", "120", "Z"},
        {"recl", "[]", "0", "120", "Z"},
        {"recl", "p:abc", "0", "120", "Z"},
        {"recl", "[abc]", "0", "[x]", "Z"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(write(c.name, c.x, c.i, c.v), c.answer) << c.name << " " << c.x << " " << c.i;
    for (const char* name : {"recl", "recm", "recn", "reco"})
        EXPECT_EQ(write(name, "[abcdefghij]", kLargest, "1"), "Z") << name;
}

TEST(CheckedWrite, InPlaceOnlyWhenTheCallAloneHoldsTheTarget) {
    for (const char* name : {"rell", "recl"}) {
        bool raw = name[2] == 'l';
        TermRef unshared = value(raw ? "p:abc" : "[abc]");
        Term* cell = unshared.get();
        TermRef changed = call3(name, std::move(unshared), value("0"), value("120"));
        EXPECT_EQ(changed.get(), cell) << name;
        EXPECT_EQ(show(changed), raw ? "p:xbc" : "[xbc]");

        TermRef shared = value(raw ? "p:abc" : "[abc]");
        TermRef copy = call3(name, shared, value("0"), value("120"));
        EXPECT_NE(copy.get(), shared.get()) << name;
        EXPECT_EQ(show(copy), raw ? "p:xbc" : "[xbc]");
        EXPECT_EQ(show(shared), raw ? "p:abc" : "[abc]");
    }
}

TEST(UncheckedRead, FieldsInsideTheAtom) {
    const ReadCase cases[] = {
        {"redh", "[AB]", "0", "65"},
        {"redh", "[AB]", "1", "66"},
        {"redi", "[AB]", "0", "16961"},
        // The sign of the index is dropped.
        {"redh", "[AB]", "01", "66"},
        {"redh", "[a[b]]", "1", "91"},
        {"remh", "p:abc", "0", "97"},
        {"remi", "p:abc", "01", "25442"},
        {"remk", "p:abcdefgh", "0", "7523094288207667809"},
        // Never outside the inner text or the payload.
        {"redh", "[AB]", "2", "Z"},
        {"redi", "[AB]", "1", "Z"},
        {"redh", "[]", "0", "Z"},
        {"remh", "p:", "0", "Z"},
        {"remj", "p:abc", "0", "Z"},
        {"remk", "p:abc", "0", "Z"},
        // Only a text atom or a raw atom, and an integer index.
        {"redh", "P([a],[b])", "0", "Z"},
        {"redh", "p:abc", "0", "Z"},
        {"remh", "[abc]", "0", "Z"},
        {"remh", "5", "0", "Z"},
        {"redh", "K", "0", "Z"},
        {"remh", "p:abc", "r0", "Z"},
        {"remh", "p:abc", "00", "Z"},
        {"remh", "p:abc", "J(K,Z)", "Z"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(answer(c.name, c.x, c.i), c.answer) << c.name << " " << c.x << " " << c.i;
    for (const char* name : {"redh", "redi", "redj", "redk", "remh", "remi", "remj", "remk"}) {
        const char* x = name[2] == 'd' ? "[abcdefghij]" : "p:abcdefghij";
        EXPECT_EQ(answer(name, x, kLargest), "Z") << name;
        EXPECT_EQ(answer(name, x, "18446744073709551615"), "Z") << name;
    }
}

TEST(UncheckedWrite, FieldsInsideTheAtom) {
    const WriteCase cases[] = {
        {"redl", "[AB]", "0", "120", "[xB]"},
        // The sign of the value is dropped: minus one is stored as 1.
        {"redl", "[AB]", "0", "01",
         "[\x01"
         "B]"},
        {"redl", "[AB]", "01", "120", "[Ax]"},
        {"redm", "[AB]", "0", "257", "[\x01\x01]"},
        {"redm", "[AB]", "0", "65536", std::string("[\0\0]", 4)},
        {"reml", "p:abc", "0", "120", "p:xbc"},
        {"remm", "p:abc", "1", "01", std::string("p:a\x01\0", 5)},
        {"remn", "p:abcd", "0", "1684234850", "p:bbcd"},
        {"redl", "[AB]", "2", "120", "Z"},
        {"redm", "[AB]", "1", "120", "Z"},
        {"reml", "p:", "0", "120", "Z"},
        {"remo", "p:abc", "0", "1", "Z"},
        {"redl", "P([a],[b])", "0", "120", "Z"},
        {"redl", "p:abc", "0", "120", "Z"},
        {"reml", "[abc]", "0", "120", "Z"},
        {"reml", "p:abc", "0", "r1", "Z"},
        {"reml", "p:abc", "0", "00", "Z"},
        {"reml", "p:abc", "[0]", "120", "Z"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(write(c.name, c.x, c.i, c.v), c.answer) << c.name << " " << c.x << " " << c.i;
    TermRef eight = value("p:" + std::string(8, 'a'));
    TermRef written = call3("remo", eight, value("0"), value("1"));
    EXPECT_EQ(show(written), "p:" + std::string("\x01", 1) + std::string(7, '\0'));
    EXPECT_EQ(answer("remk", show(written), "0"), "1");
    for (const char* name : {"redl", "redm", "redn", "redo", "reml", "remm", "remn", "remo"}) {
        const char* x = name[2] == 'd' ? "[abcdefghij]" : "p:abcdefghij";
        EXPECT_EQ(write(name, x, kLargest, "1"), "Z") << name;
    }
}

TEST(UncheckedWrite, EveryHolderSeesTheChange) {
    for (const char* name : {"redl", "reml"}) {
        bool raw = name[2] == 'm';
        TermRef held = value(raw ? "p:abc" : "[abc]");
        TermRef answer = call3(name, held, value("0"), value("120"));
        EXPECT_EQ(answer.get(), held.get()) << name;
        EXPECT_EQ(show(held), raw ? "p:xbc" : "[xbc]");
    }
}

// A text atom of 2^26 bytes or more keeps no length in its header, so a "[" written into it
// made its end unreadable and later reads ran past the cell.
TEST(UncheckedWrite, ALongTextAtomKeepsItsBracketCount) {
    TermRef text = term_from_bracket_text(std::string(size_t{1} << 26, 'a'));
    EXPECT_EQ(show(call3("redl", text, value("0"), value("91"))), "Z");
    EXPECT_EQ(show(call3("redl", text, value("0"), value("93"))), "Z");
    // "[" and "]" together keep the count.
    EXPECT_EQ(call3("redm", text, value("0"), value("23899")).get(), text.get());
    EXPECT_EQ(show(notation::call("redi", text, value("0"))), "23899");
    EXPECT_EQ(show(call3("redl", text, value("1"), value("120"))), "Z");
    EXPECT_EQ(call3("redl", text, value("2"), value("120")).get(), text.get());
    EXPECT_EQ(show(notation::call("redh", text, value("2"))), "120");
    EXPECT_EQ(show(notation::call("rank", text)), std::to_string(size_t{1} << 26));
    // A shorter atom keeps its length in its header and takes any byte.
    EXPECT_EQ(write("redl", "[aaaa]", "0", "91"), "[[aaa]");
}

class InternedLiteral : public ::testing::Test {
  protected:
    void TearDown() override { interned_terms().clear(); }
};

// True when the set's entries stand in strictly increasing term order.
bool interned_in_order() {
    const Term* last = nullptr;
    for (const TermRef& t : interned_terms()) {
        if (last != nullptr && term_compare_cells(last, t.cell) != 1) return false;
        last = t.cell;
    }
    return true;
}

TEST_F(InternedLiteral, WrittenInPlaceThenInternedAgain) {
    // The literals [abc], [abd] and [abz] of a program, interned as the checker does.
    TermRef literal = term_intern(value("[abc]"));
    TermRef neighbour = term_intern(value("[abd]"));
    TermRef last = term_intern(value("[abz]"));
    // [abc] becomes [abx], which sorts past [abd].
    EXPECT_EQ(call3("redl", literal, value("2"), value("120")).get(), literal.get());
    EXPECT_TRUE(interned_in_order());
    EXPECT_EQ(notation::call("tern", value("[abx]")).get(), literal.get());
    TermRef fresh = notation::call("tern", value("[abc]"));
    EXPECT_NE(fresh.get(), literal.get());
    EXPECT_EQ(show(fresh), "[abc]");
    EXPECT_EQ(notation::call("tern", value("[abd]")).get(), neighbour.get());

    // Written to equal a member, the cell leaves the set and the member stays canonical.
    EXPECT_EQ(show(call3("redl", last, value("2"), value("100"))), "[abd]");
    EXPECT_TRUE(interned_in_order());
    EXPECT_EQ(notation::call("tern", value("[abd]")).get(), neighbour.get());
    EXPECT_EQ(interned_terms().count(value("[abz]")), 0u);

    // A raw literal the same way.
    TermRef raw = term_intern(value("p:abc"));
    EXPECT_EQ(call3("reml", raw, value("0"), value("122")).get(), raw.get());
    EXPECT_TRUE(interned_in_order());
    EXPECT_EQ(notation::call("tern", value("p:zbc")).get(), raw.get());
}

}  // namespace
