// The string bindings, called through the registry.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "binding_test_util.h"

namespace {

// Answers are compared as atom texts. A negative integer carries a leading 0 instead of a minus
// sign, so "01" is -1 and "042" is -42. A null address reads "0", and arguments of the wrong form
// give "Z". Comparing the texts of two address atoms therefore compares the addresses, not the
// characters behind them.
std::string text_of(const TermRef& t) {
    return term_atom_text(t);
}

// The address an integer result stands for.
char* pointer_of(const TermRef& t) {
    // The pointer is only as good as the memory behind it, so the tests keep the owning atom,
    // array or heap block alive while they read through it.
    return reinterpret_cast<char*>(intptr_t(int_of(t)));
}

// A text value that is a pair: [ab] joined with the element c.
TermRef text_pair() {
    // Read as a text this is "[ab[c]]", 7 characters: the pair itself lies in no single cell, so
    // the bindings have to join it before the runtime can see it.
    return term_new_pair(text("ab"), text("c"));
}

// One call and its expected answer. Each test decides how answer is read: mostly it is the literal
// atom text, but the search tests give "-" and offsets a meaning of their own.
struct Case {
    const char* name;
    std::vector<TermRef> args;
    const char* answer;
};

// raw() gives the bare characters while text() adds brackets, which is why text("a") equals
// raw("[a]") here and text("abc") measures 5. A raw atom with an embedded NUL measures only up to
// it, so "ab\0cd" gives 2.
TEST(StringBindings, MeasureAndCompare) {
    static const char memory[] = "hello";
    // As a signed char 200 would be -56 and sort below 100, so this pair tells unsigned byte order
    // from signed order.
    const unsigned char high[] = {200, 0}, low[] = {100, 0};
    std::vector<Case> cases = {
        {"strlen", {raw("abc")}, "3"},
        {"strlen", {raw(std::string("ab\0cd", 5))}, "2"},
        {"strlen", {raw("")}, "0"},
        // A text atom is read whole, brackets included.
        {"strlen", {text("abc")}, "5"},
        {"strlen", {text_pair()}, "7"},
        {"strlen", {address_of(memory)}, "5"},
        {"strnlen", {raw("abcdef"), integer(4)}, "4"},
        {"strnlen", {raw("ab"), integer(4)}, "2"},
        {"strnlen", {raw("ab"), integer(0)}, "0"},
        {"strcmp", {raw("abc"), raw("abd")}, "01"},
        {"strcmp", {raw("abd"), raw("abc")}, "1"},
        {"strcmp", {raw("abc"), raw("abc")}, "0"},
        {"strcmp", {raw(""), raw("")}, "0"},
        // The shorter text's NUL is the smaller byte.
        {"strcmp", {raw("ab"), raw("abc")}, "01"},
        {"strcmp", {raw("abc"), raw("ab")}, "1"},
        // Bytes compare unsigned, and the answer is exactly one step.
        {"strcmp", {address_of(high), address_of(low)}, "1"},
        {"strcmp", {address_of(low), address_of(high)}, "01"},
        {"strcmp", {raw("a"), raw("z")}, "01"},
        {"strcmp", {text("a"), raw("[a]")}, "0"},
        {"strncmp", {raw("abcx"), raw("abcy"), integer(3)}, "0"},
        {"strncmp", {raw("x"), raw("y"), integer(0)}, "0"},
        {"strcasecmp", {raw("HeLLo"), raw("hello")}, "0"},
        {"strncasecmp", {raw("ABCx"), raw("abcy"), integer(3)}, "0"},
        {"strspn", {raw("aabxa"), raw("ab")}, "3"},
        {"strspn", {raw("xyz"), raw("ab")}, "0"},
    };
    // The loop variable is a non-const reference so that the arguments can really be moved out.
    // After the call only name and answer may still be used, and the failure message needs just
    // those.
    for (Case& c : cases) {
        EXPECT_EQ(text_of(call_builtin(c.name, std::move(c.args))), c.answer)
            << c.name << " " << c.answer;
    }
    // Case-blind comparisons pass on the runtime's sign.
    EXPECT_LT(int_of(call_builtin("strcasecmp", {raw("ABC"), raw("abd")})), 0);
    // A count of 9 runs past both texts, and the comparison still ends at the third character.
    // Only the sign is checked, as the size of the result is left open.
    EXPECT_GT(int_of(call_builtin("strncasecmp", {raw("abd"), raw("ABC"), integer(9)})), 0);
    EXPECT_LT(int_of(call_builtin("strncmp", {raw("abc"), raw("abd"), integer(9)})), 0);
}

// The steps build on one buffer: strcpy leaves "abc", strcat makes it "abc[d]" and strncat
// "abc[d]ef", so their order matters. Each call must answer with the destination address it was
// given.
TEST(StringBindings, CopyAndAppend) {
    char to[16];
    // The filler makes an overrun visible: after the copy the byte behind the NUL must still be
    // 'x'.
    std::memset(to, 'x', sizeof to);
    EXPECT_EQ(text_of(call_builtin("strcpy", {address_of(to), raw("abc")})),
              text_of(address_of(to)));
    EXPECT_EQ(std::memcmp(to, "abc\0x", 5), 0);
    EXPECT_EQ(text_of(call_builtin("strcat", {address_of(to), text("d")})),
              text_of(address_of(to)));
    // Eight bytes cover the six characters, the new NUL and one untouched filler byte. A string
    // comparison would stop at the NUL and miss the last.
    EXPECT_EQ(std::memcmp(to, "abc[d]\0x", 8), 0);
    EXPECT_EQ(text_of(call_builtin("strncat", {address_of(to), raw("efgh"), integer(2)})),
              text_of(address_of(to)));
    EXPECT_STREQ(to, "abc[d]ef");

    // Appending to an empty text copies to the destination itself.
    char empty[8] = {0, 'q', 'q', 'q', 'q', 'q', 'q', 'q'};
    EXPECT_EQ(text_of(call_builtin("strcat", {address_of(empty), raw("hi")})),
              text_of(address_of(empty)));
    // The NUL at byte 0 is overwritten by 'h' and a new one lands at byte 2, so the bytes from 3
    // on keep their 'q'.
    EXPECT_EQ(std::memcmp(empty, "hi\0qq", 5), 0);

    char padded[8];
    std::memset(padded, 'x', sizeof padded);
    static const char source[] = "ab";
    EXPECT_EQ(
        text_of(call_builtin("strncpy", {address_of(padded), address_of(source), integer(5)})),
        text_of(address_of(padded)));
    // With a count of 5 and a source of 2 characters, three NULs pad the field, and the last three
    // bytes stay as they were.
    EXPECT_EQ(std::memcmp(padded, "ab\0\0\0xxx", 8), 0);

    TermRef copy = call_builtin("strdup", {raw("dup me")});
    // Stops the test on a null block, since the next check reads through the pointer.
    ASSERT_NE(text_of(copy), "0");
    EXPECT_STREQ(pointer_of(copy), "dup me");
    EXPECT_EQ(text_of(call_builtin("free", {copy})), "I");
    TermRef joined = call_builtin("strdup", {text_pair()});
    // The joined text is copied to a heap block, so it outlives the call, unlike a search result
    // that would point into the joined copy itself.
    EXPECT_STREQ(pointer_of(joined), "[ab[c]]");
    call_builtin("free", {joined});
}

// Here answer is an offset into memory, or "-" for nothing found. In "banana" the letter n sits at
// 2 and 4, which separates the first match from the last.
TEST(StringBindings, Searches) {
    static const char memory[] = "banana";
    std::vector<Case> cases = {
        {"strchr", {address_of(memory), integer('n')}, "2"},
        {"strrchr", {address_of(memory), integer('n')}, "4"},
        {"strchr", {address_of(memory), integer('z')}, "-"},
        // The character 0 finds the terminating NUL; 2^32 + 97 passes as 97.
        {"strchr", {address_of(memory), integer(0)}, "6"},
        {"strchr", {address_of(memory), integer((int64_t(1) << 32) + 97)}, "1"},
        {"strstr", {address_of(memory), raw("nan")}, "2"},
        {"strstr", {address_of(memory), raw("")}, "0"},
        {"strstr", {address_of(memory), raw("nab")}, "-"},
        {"strpbrk", {address_of(memory), raw("xn")}, "2"},
        {"strpbrk", {address_of(memory), raw("xy")}, "-"},
    };
    for (Case& c : cases) {
        TermRef found = call_builtin(c.name, std::move(c.args));
        // Offset "2" becomes the text of the address memory + 2, while "-" becomes "0", the null
        // address.
        std::string expected =
            c.answer[0] == '-' ? "0" : text_of(address_of(memory + std::atoi(c.answer)));
        EXPECT_EQ(text_of(found), expected) << c.name << " " << c.answer;
    }
    // The answer points into the text atom's own cell, which the caller holds.
    TermRef held = raw("xyz");
    // The atom is held in a variable rather than built in the call, because the result is
    // dereferenced after the call has returned.
    TermRef inside = call_builtin("strchr", {held, integer('z')});
    EXPECT_EQ(*pointer_of(inside), 'z');
}

// The end cells are given as address 8, which is no usable memory, so the refusal has to come
// before anything is stored there. With a null end cell no address leaves the call, and strtol
// just answers 0 because "[ab[c]]" starts with no number.
TEST(StringBindings, AddressesIntoATextPairAnswerZ) {
    // The pair is joined into a copy that is gone when the call returns.
    std::vector<Case> cases = {
        {"strchr", {text_pair(), integer('a')}, "Z"},
        {"strrchr", {text_pair(), integer('a')}, "Z"},
        {"strstr", {text_pair(), raw("b")}, "Z"},
        {"strpbrk", {text_pair(), raw("b")}, "Z"},
        // Only the text that the answer points into counts.
        {"strstr", {text("x[ab[c]]"), text_pair()}, "-"},
        {"strpbrk", {raw("xyc"), text_pair()}, "-"},
        {"strtod", {text_pair(), integer(8)}, "Z"},
        {"strtol", {text_pair(), integer(8), integer(10)}, "Z"},
        {"strtoul", {text_pair(), integer(8), integer(10)}, "Z"},
        {"strtol", {text_pair(), integer(0), integer(10)}, "0"},
    };
    for (Case& c : cases) {
        // An unusual value shows that neither the refusal nor the plain answer touches errno.
        errno = 1357;
        TermRef answer = call_builtin(c.name, std::move(c.args));
        // In this table "-" means any answer but Z: the pair is only the text searched for or the
        // character set, and the result points into the other argument.
        if (c.answer[0] == '-')
            EXPECT_NE(text_of(answer), "Z") << c.name;
        else
            EXPECT_EQ(text_of(answer), c.answer) << c.name;
        EXPECT_EQ(errno, 1357) << c.name;
    }
}

// strtok keeps its position between calls, so these calls must run in this order with no other
// strtok in between. A null text goes on from the last position.
TEST(StringBindings, Tokens) {
    char line[] = "a,b,,c";
    EXPECT_EQ(text_of(call_builtin("strtok", {address_of(line), raw(",")})),
              text_of(address_of(line)));
    EXPECT_EQ(text_of(call_builtin("strtok", {integer(0), raw(",")})),
              text_of(address_of(line + 2)));
    // The empty field is skipped: the comma at 4 is passed over and the token starts at 5.
    EXPECT_EQ(text_of(call_builtin("strtok", {integer(0), raw(",")})),
              text_of(address_of(line + 5)));
    // Once the text is used up the answer stays null, however often it is asked.
    EXPECT_EQ(text_of(call_builtin("strtok", {integer(0), raw(",")})), "0");
    EXPECT_EQ(text_of(call_builtin("strtok", {integer(0), raw(",")})), "0");
    // Only the commas that ended a token, at 1 and 3, became NULs; the skipped one at 4 is still
    // there.
    EXPECT_EQ(std::memcmp(line, "a\0b\0,c", 7), 0);

    // Two splits go on side by side, each with its own unaligned cell.
    char first[] = "x y", second[] = "1;2";
    unsigned char cells[20];
    std::memset(cells, 0, sizeof cells);
    // Each cell takes the 8 bytes of a pointer, here bytes 1 to 8 and 11 to 18, so the two do not
    // overlap.
    TermRef cell_a = address_of(cells + 1), cell_b = address_of(cells + 11);
    EXPECT_EQ(text_of(call_builtin("strtok_r", {address_of(first), raw(" "), cell_a})),
              text_of(address_of(first)));
    EXPECT_EQ(text_of(call_builtin("strtok_r", {address_of(second), raw(";"), cell_b})),
              text_of(address_of(second)));
    // The second split has begun in the meantime, and the first must still find its own place.
    EXPECT_EQ(text_of(call_builtin("strtok_r", {integer(0), raw(" "), cell_a})),
              text_of(address_of(first + 2)));
    EXPECT_EQ(text_of(call_builtin("strtok_r", {integer(0), raw(";"), cell_b})),
              text_of(address_of(second + 2)));
    EXPECT_EQ(text_of(call_builtin("strtok_r", {integer(0), raw(" "), cell_a})), "0");
    // A cell that holds no position yet, with no text, is refused.
    unsigned char fresh[8] = {};
    errno = 0;
    // Unlike the finished split above, which answers null as well, this one also sets errno.
    EXPECT_EQ(text_of(call_builtin("strtok_r", {integer(0), raw(" "), address_of(fresh)})), "0");
    EXPECT_EQ(errno, EINVAL);
}

TEST(StringBindings, NumberTextsWithEnds) {
    unsigned char cell[12];
    // The pointer is stored at bytes 1 to 8; the filler on both sides shows whether the store
    // strays.
    std::memset(cell, 0xEE, sizeof cell);
    TermRef number_text = raw("1.5e2xyz");
    TermRef r = call_builtin("strtod", {number_text, address_of(cell + 1)});
    EXPECT_EQ(real_of(r), 150.0);
    const char* end;
    // The cell is unaligned, so the pointer is copied out bytewise rather than read through a
    // cast.
    std::memcpy(&end, cell + 1, sizeof end);
    EXPECT_STREQ(end, "xyz");
    EXPECT_EQ(cell[0], 0xEE);
    EXPECT_EQ(cell[9], 0xEE);
    EXPECT_EQ(real_of(call_builtin("strtod", {raw("-0.25"), integer(0)})), -0.25);

    // consumed is the number of characters the parse takes, and the stored end must be the rest of
    // the text from there. For "  -42!" that is 5: two blanks, the sign and two digits. For "zz"
    // it is 0, so the end equals the start.
    struct NumberCase {
        const char* name;
        const char* number_text;
        int base;
        const char* answer;
        int error;
        size_t consumed;
    };
    // Results are limited to the signed 32-bit range, for strtoul too, where 2147483648 gives
    // 2147483647 with ERANGE. A negative strtoul result is then shown as unsigned 64-bit: -1
    // becomes 2^64 - 1, and the clamped -2^31 becomes 2^64 - 2^31. Digits beyond the range are
    // still consumed.
    std::vector<NumberCase> cases = {
        {"strtol", "  -42!", 10, "042", 0, 5},
        {"strtol", "ff", 16, "255", 0, 2},
        {"strtol", "0x1A", 0, "26", 0, 4},
        {"strtol", "017", 0, "15", 0, 3},
        {"strtol", "zz", 10, "0", 0, 0},
        {"strtol", "2147483647", 10, "2147483647", 0, 10},
        {"strtol", "2147483648", 10, "2147483647", ERANGE, 10},
        {"strtol", "-2147483649", 10, "02147483648", ERANGE, 11},
        {"strtol", "-1", 10, "01", 0, 2},
        {"strtoul", "-1", 10, "18446744073709551615", 0, 2},
        {"strtoul", "2147483648", 10, "2147483647", ERANGE, 10},
        {"strtoul", "-2147483649", 10, "18446744071562067968", ERANGE, 11},
        {"strtoul", "4294967295", 10, "2147483647", ERANGE, 10},
        {"strtoul", "12", 10, "12", 0, 2},
    };
    for (NumberCase& c : cases) {
        // The stored end points into this atom's text, so the atom must live until the comparison
        // below.
        TermRef held = raw(c.number_text);
        unsigned char slot[8] = {};
        errno = 0;
        // The base carries an extra 2^32, and the expected values hold only if just its low 32
        // bits count.
        TermRef answer =
            call_builtin(c.name, {held, address_of(slot), integer((int64_t(1) << 32) + c.base)});
        EXPECT_EQ(text_of(answer), c.answer) << c.name << " " << c.number_text;
        EXPECT_EQ(errno, c.error) << c.name << " " << c.number_text;
        const char* stored;
        std::memcpy(&stored, slot, sizeof stored);
        EXPECT_STREQ(stored, c.number_text + c.consumed) << c.name << " " << c.number_text;
    }
}

TEST(StringBindings, ErrorMessages) {
    TermRef message = call_builtin("strerror", {integer(ENOENT)});
    ASSERT_NE(text_of(message), "0");
    // The message texts are compared, not their addresses.
    EXPECT_STREQ(pointer_of(message), std::strerror(ENOENT));
    // Only the low 32 bits reach the runtime.
    TermRef wide = call_builtin("strerror", {integer((int64_t(1) << 32) + EBADF)});
    EXPECT_STREQ(pointer_of(wide), std::strerror(EBADF));
    // A real is not turned into an error number, even when its value is whole.
    EXPECT_EQ(text_of(call_builtin("strerror", {real(2.0)})), "Z");
}

// Null is a valid integer argument, so it is not answered with Z: the call gives its failure value
// and sets EINVAL. Comparisons answer 2147483647, which cannot be mistaken for -1, 0 or 1; the
// others answer 0.
TEST(StringBindings, NullAddressesAreRefusedTheRuntimeWay) {
    char m[4] = "abc";
    std::vector<Case> cases = {
        {"strlen", {integer(0)}, "0"},
        {"strnlen", {integer(0), integer(4)}, "0"},
        {"strcmp", {integer(0), raw("a")}, "2147483647"},
        {"strncmp", {raw("a"), integer(0), integer(1)}, "2147483647"},
        {"strcasecmp", {integer(0), raw("a")}, "2147483647"},
        {"strncasecmp", {integer(0), raw("a"), integer(2)}, "2147483647"},
        {"strcpy", {integer(0), raw("a")}, "0"},
        {"strcpy", {address_of(m), integer(0)}, "0"},
        {"strcat", {integer(0), raw("a")}, "0"},
        {"strncat", {address_of(m), integer(0), integer(1)}, "0"},
        {"strncpy", {address_of(m), integer(0), integer(1)}, "0"},
        {"strchr", {integer(0), integer('a')}, "0"},
        {"strrchr", {integer(0), integer('a')}, "0"},
        {"strstr", {address_of(m), integer(0)}, "0"},
        {"strpbrk", {integer(0), raw("a")}, "0"},
        {"strspn", {integer(0), raw("a")}, "0"},
        {"strtol", {integer(0), integer(0), integer(10)}, "0"},
        {"strtoul", {integer(0), integer(0), integer(10)}, "0"},
        {"strtok", {address_of(m), integer(0)}, "0"},
        {"strtok_r", {address_of(m), raw(","), integer(0)}, "0"},
    };
    for (Case& c : cases) {
        // Cleared for each case, so that an EINVAL left by the case before cannot pass for this
        // one's.
        errno = 0;
        EXPECT_EQ(text_of(call_builtin(c.name, std::move(c.args))), c.answer) << c.name;
        EXPECT_EQ(errno, EINVAL) << c.name;
    }
    // The calls refused for a null source, delimiter or cell must not have written to their
    // destination.
    EXPECT_STREQ(m, "abc");
    errno = 0;
    // Kept out of the table because its answer is a real, read with real_of rather than compared
    // as text.
    EXPECT_EQ(real_of(call_builtin("strtod", {integer(0), integer(0)})), 0.0);
    EXPECT_EQ(errno, EINVAL);
    // strdup of no text gives no block, refused like every other null text.
    errno = 0;
    EXPECT_EQ(text_of(call_builtin("strdup", {integer(0)})), "0");
    EXPECT_EQ(errno, EINVAL);
}

// A destination, or a text that strtok would cut up, must be an address; text atoms are refused
// there. The atom "004" passes neither as a text nor as an integer.
TEST(StringBindings, WrongFormsAnswerZAndTouchNothing) {
    char to[4] = "abc";
    std::vector<Case> cases = {
        {"strlen", {real(1.0)}, "Z"},
        {"strlen", {atom("004")}, "Z"},
        {"strlen", {term_new_pair(atom("K"), atom("K"))}, "Z"},
        {"strcmp", {raw("a"), real(1.0)}, "Z"},
        {"strcpy", {text("ab"), raw("x")}, "Z"},
        {"strcat", {raw("ab"), raw("x")}, "Z"},
        {"strcpy", {address_of(to), real(1.0)}, "Z"},
        // The source of strncpy is an address, not a text argument.
        {"strncpy", {address_of(to), text("x"), integer(1)}, "Z"},
        {"strncpy", {address_of(to), raw("x"), integer(1)}, "Z"},
        {"strncat", {address_of(to), raw("x"), raw("1")}, "Z"},
        {"strchr", {raw("abc"), real(97.0)}, "Z"},
        {"strtok", {raw("a,b"), raw(",")}, "Z"},
        {"strtok_r", {address_of(to), raw(","), text("")}, "Z"},
        {"strtol", {raw("1"), raw(""), integer(10)}, "Z"},
        {"strtoul", {raw("1"), integer(0), real(10.0)}, "Z"},
        {"strtod", {real(1.0), integer(0)}, "Z"},
        {"strerror", {atom("004")}, "Z"},
        {"strdup", {real(1.0)}, "Z"},
        {"strncmp", {raw("a"), raw("b"), atom("004")}, "Z"},
    };
    for (Case& c : cases) {
        errno = 2468;
        EXPECT_EQ(text_of(call_builtin(c.name, std::move(c.args))), c.answer) << c.name;
        // This separates a wrong form from a null address: Z leaves errno alone, while a refused
        // null sets EINVAL.
        EXPECT_EQ(errno, 2468) << c.name;
    }
    EXPECT_STREQ(to, "abc");
}

}  // namespace
