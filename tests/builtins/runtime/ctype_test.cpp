// The character-class bindings, called through the registry.
#include <cerrno>
#include <cstdint>
#include <string>

#include "binding_test_util.h"

namespace {

std::string text_of(const TermRef& t) {
    return term_atom_text(t);
}

constexpr int64_t k2to32 = int64_t(1) << 32;

struct Case {
    const char* name;
    int64_t code;
    const char* answer;
};

TEST(CtypeBindings, ClassesAndConversions) {
    const Case cases[] = {
        {"isdigit", 48, "K"},
        {"isdigit", 65, "H"},
        {"isspace", 32, "K"},
        {"isspace", 9, "K"},
        {"isspace", 65, "H"},
        {"isblank", 9, "K"},
        {"isblank", 10, "H"},
        {"isalpha", 65, "K"},
        {"isalpha", 48, "H"},
        {"isalnum", 48, "K"},
        {"isalnum", 33, "H"},
        {"isgraph", 33, "K"},
        {"isgraph", 32, "H"},
        {"isprint", 32, "K"},
        {"isprint", 10, "H"},
        {"ispunct", 33, "K"},
        {"ispunct", 65, "H"},
        {"islower", 97, "K"},
        {"islower", 65, "H"},
        {"isupper", 65, "K"},
        {"isupper", 97, "H"},
        // The locale the process starts in has no letters above 127.
        {"isalpha", 233, "H"},
        // -1, the end of a stream, is in the table and of no class.
        {"isspace", -1, "H"},
        // Only the low 32 bits reach the runtime.
        {"isalpha", k2to32 + 65, "K"},
        {"isdigit", k2to32 + 48, "K"},
        // Codes outside -1 to 255 are of no class, even where the low byte would be.
        {"isalpha", 321, "H"},
        {"isalpha", -191, "H"},
        {"isprint", -2, "H"},
        {"isspace", 256 + 32, "H"},
        {"isdigit", k2to32 - 208, "H"},
        {"isascii", 127, "K"},
        {"isascii", 128, "H"},
        {"isascii", -1, "H"},
        {"isascii", k2to32 + 65, "K"},
        {"isascii", 0, "K"},
        {"toascii", -1, "127"},
        {"toascii", 200, "72"},
        {"toascii", k2to32 + 65, "65"},
        {"toupper", 97, "65"},
        {"toupper", k2to32 + 97, "65"},
        {"toupper", 65, "65"},
        {"toupper", 48, "48"},
        {"tolower", 65, "97"},
        {"tolower", -1, "01"},
        // Codes outside the table come back unchanged, as their low 32 bits sign-extended.
        {"tolower", 321, "321"},
        {"toupper", 353, "353"},
        {"toupper", -5, "05"},
        {"tolower", k2to32 - 2, "02"},
        {"toupper", k2to32 + 353, "353"},
    };
    for (const Case& c : cases) {
        errno = 99;
        EXPECT_EQ(text_of(call_builtin(c.name, {integer(c.code)})), c.answer)
            << c.name << " " << c.code;
        EXPECT_EQ(errno, 99) << c.name;
    }
}

TEST(CtypeBindings, WrongArgumentsAnswerZAndKeepErrno) {
    const char* names[] = {"isalnum", "isalpha", "isascii", "isblank", "isdigit",
                           "isgraph", "islower", "isprint", "ispunct", "isspace",
                           "isupper", "toascii", "tolower", "toupper"};
    for (const char* name : names) {
        std::vector<TermRef> refused = {real(65.0), text("A"), raw("A"), atom("004"),
                                        term_new_pair(atom("A"), atom("B"))};
        for (TermRef& value : refused) {
            errno = 4321;
            EXPECT_EQ(text_of(call_builtin(name, {value})), "Z") << name;
            EXPECT_EQ(errno, 4321) << name;
        }
    }
}

}  // namespace
