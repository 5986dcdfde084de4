// Character-class bindings: tests and conversions of character codes.
#include "builtins/runtime/ctype.h"

#include <cctype>

#include "builtins/primitives/frame.h"
#include "builtins/runtime/convert.h"

namespace {

// True for the codes the runtime's tables cover: -1 (the end of a stream) and 0 to 255.
bool in_table(int c) {
    return c >= -1 && c <= 255;
}

// A one-code binding whose answer is a truth result: `test` of the code's low 32 bits.
template <typename Test>
TermRef truth_of_code(TermRef application, Test test) {
    ErrnoKeeper keep;
    TermRef held = std::move(application);
    TermRef code = frame_argument(held, 1, 1);
    if (!binding_is_integer(code)) return frame_fail();
    int c = binding_int32(code);
    keep.before_call();
    int truth = test(c);
    keep.after_call();
    return binding_truth_result(truth);
}

// A class test: f's truth for a code of the table, "H" for any other code.
TermRef class_test(TermRef application, int (*f)(int)) {
    return truth_of_code(std::move(application), [f](int c) { return in_table(c) ? f(c) : 0; });
}

// A conversion: f's code for a code of the table, any other code unchanged.
TermRef conversion(TermRef application, int (*f)(int)) {
    return binding_call<AsInt32>(std::move(application),
                                 [f](int c) { return in_table(c) ? f(c) : c; });
}

}  // namespace

#define VOR_CLASS_TEST(name)                                                                  \
    TermRef builtin_##name(TermRef application) {                                             \
        return class_test(std::move(application), [](int c) -> int { return std::name(c); }); \
    }

VOR_CLASS_TEST(isalnum)
VOR_CLASS_TEST(isalpha)
VOR_CLASS_TEST(isblank)
VOR_CLASS_TEST(isdigit)
VOR_CLASS_TEST(isgraph)
VOR_CLASS_TEST(islower)
VOR_CLASS_TEST(isprint)
VOR_CLASS_TEST(ispunct)
VOR_CLASS_TEST(isspace)
VOR_CLASS_TEST(isupper)

TermRef builtin_isascii(TermRef application) {
    return truth_of_code(std::move(application),
                         [](int c) -> int { return static_cast<uint32_t>(c) < 128; });
}

TermRef builtin_tolower(TermRef application) {
    return conversion(std::move(application), [](int c) -> int { return std::tolower(c); });
}

TermRef builtin_toupper(TermRef application) {
    return conversion(std::move(application), [](int c) -> int { return std::toupper(c); });
}

TermRef builtin_toascii(TermRef application) {
    // The whole value is masked, so every integer, negative ones too, gives 0 to 127.
    return binding_call<AsInteger>(std::move(application),
                                   [](int64_t c) -> int64_t { return c & 127; });
}

namespace {

// clang-format off
const BuiltinRow kCtypeRows[] = {
    {"isalnum", 1, builtin_isalnum},
    {"isalpha", 1, builtin_isalpha},
    {"isascii", 1, builtin_isascii},
    {"isblank", 1, builtin_isblank},
    {"isdigit", 1, builtin_isdigit},
    {"isgraph", 1, builtin_isgraph},
    {"islower", 1, builtin_islower},
    {"isprint", 1, builtin_isprint},
    {"ispunct", 1, builtin_ispunct},
    {"isspace", 1, builtin_isspace},
    {"isupper", 1, builtin_isupper},
    {"toascii", 1, builtin_toascii},
    {"tolower", 1, builtin_tolower},
    {"toupper", 1, builtin_toupper},
};
// clang-format on

}  // namespace

BuiltinRows ctype_rows() {
    return kCtypeRows;
}
