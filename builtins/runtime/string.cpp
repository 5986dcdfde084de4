// String bindings: NUL-terminated texts measured, compared, copied, searched and converted.
#include "builtins/runtime/string.h"

#include <strings.h>

#include <cerrno>
#include <cstring>

#include "builtins/primitives/frame.h"
#include "builtins/runtime/convert.h"
#include "platform/number_texts.h"

namespace {

// A null address as a pointer result.
char* no_text() {
    // The typed null keeps the conditional expressions in the pointer builtins to one type, and
    // the refusal sets EINVAL, so the program can tell it from a search that found nothing, which
    // also answers 0.
    return binding_refuse<char*>(nullptr);
}

// True for a text value that is a pair: it reaches the runtime as a joined
// copy that lives only until the call returns.
bool is_text_pair(const TermRef& value) {
    return term_is_pair(value) && frame_kind(value) == 'u';
}

// A text that the answer may point into: a text pair fails the test.
struct AsWholeText {
    static bool test(const TermRef& argument) {
        // The searches strchr, strrchr, strpbrk and strstr take their first argument through this
        // test, since they answer an address inside it. Their set or pattern stays an AsText,
        // because it is read during the call and no address in it is answered.
        return binding_is_text(argument) && !is_text_pair(argument);
    }
    static const char* take(TermRef& argument) { return AsText::take(argument); }
};

// Answers "Z" for an application refused after its arguments were read; the
// release of the application leaves errno as the program had it.
TermRef refuse(TermRef application) {
    // The order of these two locals matters: they are destroyed in reverse, so the application is
    // released first and errno is put back after that. Swapped, the release could change errno
    // after it was restored.
    ErrnoKeeper keep;
    TermRef held = std::move(application);
    return frame_fail();
}

// True when a number text that is a text pair comes with an end cell, which
// would receive an address inside the joined copy.
bool end_would_dangle(const TermRef& application, int n) {
    // The number text is argument 1 and the end cell argument 2 of n, where n is 2 for strtod and
    // 3 for strtol and strtoul.
    TermRef number_text = frame_argument(application, 1, n);
    TermRef cell = frame_argument(application, 2, n);
    // A pair with a cell of 0 passes, since no address is then stored. A cell that is no integer
    // is left for the argument test of binding_call to judge, so its type is checked here before
    // its value is read.
    return is_text_pair(number_text) && binding_is_integer(cell) && binding_int(cell) != 0;
}

// Stores an end address in the program's 8-byte cell, which may lie unaligned.
void store_end(void* cell, const char* end) {
    // A cell of 0 means the program wants no end address, and nothing is written.
    if (cell) std::memcpy(cell, &end, sizeof end);
}

// Copies a text with its NUL, first byte first.
void copy_text(char* to, const char* from) {
    // The byte is copied before it is tested, so the NUL arrives too and an empty source still
    // writes one byte. Going upwards also lets a text move down over itself, since each byte is
    // read before it is overwritten.
    while ((*to++ = *from++) != 0) {
    }
}

// The position strtok goes on from when it is given no text.
char* strtok_position = nullptr;

// The 32-bit long of a number text, the end stored in the cell.
int32_t read_long(const char* text, void* cell, int base) {
    // Refused before the cell is touched, so the program's end cell keeps what it held.
    if (!text) return binding_refuse(0);
    char* end;
    int32_t value = platform_strtol(text, &end, base);
    store_end(cell, end);
    return value;
}

// clang-format off
const BuiltinRow kStringRows[] = {
    {"strcasecmp", 2, builtin_strcasecmp},
    {"strcat", 2, builtin_strcat},
    {"strchr", 2, builtin_strchr},
    {"strcmp", 2, builtin_strcmp},
    {"strcpy", 2, builtin_strcpy},
    {"strdup", 1, builtin_strdup},
    {"strerror", 1, builtin_strerror},
    {"strlen", 1, builtin_strlen},
    {"strncasecmp", 3, builtin_strncasecmp},
    {"strncat", 3, builtin_strncat},
    {"strncmp", 3, builtin_strncmp},
    {"strncpy", 3, builtin_strncpy},
    {"strnlen", 2, builtin_strnlen},
    {"strpbrk", 2, builtin_strpbrk},
    {"strrchr", 2, builtin_strrchr},
    {"strspn", 2, builtin_strspn},
    {"strstr", 2, builtin_strstr},
    {"strtod", 2, builtin_strtod},
    {"strtok", 2, builtin_strtok},
    {"strtok_r", 3, builtin_strtok_r},
    {"strtol", 3, builtin_strtol},
    {"strtoul", 3, builtin_strtoul},
};
// clang-format on

}  // namespace

TermRef builtin_strcasecmp(TermRef application) {
    return binding_call<AsText, AsText>(std::move(application), [](const char* a, const char* b) {
        // Either text being null refuses the whole comparison; the answer is then
        // kBindingCannotCompare, with EINVAL in errno.
        return a && b ? ::strcasecmp(a, b) : binding_refuse(kBindingCannotCompare);
    });
}

TermRef builtin_strcmp(TermRef application) {
    return binding_call<AsText, AsText>(std::move(application), [](const char* a, const char* b) {
        if (!a || !b) return binding_refuse(kBindingCannotCompare);
        // Compared as unsigned bytes, 0xE9 is 233 and sorts after "z" (122); as a signed char it
        // would be -23 and sort before it.
        const unsigned char* x = reinterpret_cast<const unsigned char*>(a);
        const unsigned char* y = reinterpret_cast<const unsigned char*>(b);
        // Only equal bytes go on, so one test for NUL ends both texts. For "ab" and "abc" the loop
        // stops at NUL against "c", and the shorter text answers -1.
        for (; *x == *y; ++x, ++y)
            if (*x == 0) return 0;
        return *x < *y ? -1 : 1;
    });
}

TermRef builtin_strncasecmp(TermRef application) {
    return binding_call<AsText, AsText, AsCount>(
        std::move(application), kBindingCannotCompare, [](const char* a, const char* b, int64_t n) {
            // A count of 0 compares nothing, so the texts count as equal even when one is null,
            // and errno is left alone. This must come before the null test.
            if (n == 0) return 0;
            return a && b ? ::strncasecmp(a, b, size_t(n)) : binding_refuse(kBindingCannotCompare);
        });
}

TermRef builtin_strncmp(TermRef application) {
    return binding_call<AsText, AsText, AsCount>(
        std::move(application), kBindingCannotCompare, [](const char* a, const char* b, int64_t n) {
            if (n == 0) return 0;
            // The library promises no more than the sign of this value, unlike builtin_strcmp,
            // which gives exactly -1, 0 or 1.
            return a && b ? std::strncmp(a, b, size_t(n)) : binding_refuse(kBindingCannotCompare);
        });
}

TermRef builtin_strcat(TermRef application) {
    return binding_call<AsAddress, AsText>(std::move(application), [](void* to, const char* from) {
        if (!to || !from) return no_text();
        // The walk starts at the destination, which must already hold a NUL-terminated text. With
        // "ab" there and "cd" to append, end stops at offset 2 and the copy fills offsets 2 to 4,
        // so five bytes of room are needed. The answer is the start, not the end.
        char* end = static_cast<char*>(to);
        while (*end != 0) ++end;
        copy_text(end, from);
        return static_cast<char*>(to);
    });
}

TermRef builtin_strcpy(TermRef application) {
    return binding_call<AsAddress, AsText>(std::move(application), [](void* to, const char* from) {
        if (!to || !from) return no_text();
        // The program must own room for the length of the source plus one byte for the NUL;
        // nothing here can measure it.
        copy_text(static_cast<char*>(to), from);
        return static_cast<char*>(to);
    });
}

TermRef builtin_strncat(TermRef application) {
    return binding_call<AsAddress, AsText, AsCount>(
        std::move(application), nullptr, [](void* to, const char* from, int64_t n) {
            // With a count of 0 the destination is answered as it came, even a null one, without
            // reading or writing.
            if (n == 0) return static_cast<char*>(to);
            // The NUL comes on top of the count: appending at most 3 bytes of "cdefg" to "ab"
            // leaves "abcde" and a NUL, so up to count + 1 bytes are written past the old text.
            return to && from ? std::strncat(static_cast<char*>(to), from, size_t(n)) : no_text();
        });
}

TermRef builtin_strncpy(TermRef application) {
    // The source is an address too: a text or raw value answers "Z".
    return binding_call<AsAddress, AsAddress, AsCount>(
        std::move(application), nullptr, [](void* to, void* from, int64_t n) {
            if (n == 0) return static_cast<char*>(to);
            // Exactly n bytes are written. A count of 5 with "abc" adds two NULs, while a count of
            // 3 copies the letters and leaves the destination without a NUL.
            return to && from ? std::strncpy(static_cast<char*>(to), static_cast<const char*>(from),
                                             size_t(n))
                              : no_text();
        });
}

TermRef builtin_strchr(TermRef application) {
    return binding_call<AsWholeText, AsInt32>(std::move(application),
                                              [](const char* text, int32_t c) -> const char* {
                                                  // strchr converts the character to a char, so 353
                                                  // (256 + 97) looks for "a". Searching for 0 finds
                                                  // the closing NUL and answers its address rather
                                                  // than 0.
                                                  return text ? std::strchr(text, c) : no_text();
                                              });
}

TermRef builtin_strrchr(TermRef application) {
    return binding_call<AsWholeText, AsInt32>(std::move(application),
                                              [](const char* text, int32_t c) -> const char* {
                                                  return text ? std::strrchr(text, c) : no_text();
                                              });
}

TermRef builtin_strdup(TermRef application) {
    return binding_call<AsText>(std::move(application), [](const char* text) -> char* {
        // The new block does not depend on the argument, so a text pair is accepted here. The
        // block belongs to the program, which has to free it.
        return text ? ::strdup(text) : no_text();
    });
}

TermRef builtin_strerror(TermRef application) {
    // The message belongs to the runtime, which may reuse its storage in a later call, so the
    // program should read it before asking again.
    return binding_call<AsInt32>(std::move(application),
                                 [](int32_t number) { return std::strerror(number); });
}

TermRef builtin_strlen(TermRef application) {
    return binding_call<AsText>(std::move(application), [](const char* text) -> int64_t {
        // An empty text also answers 0, so errno is what tells a null text from an empty one.
        if (!text) return binding_refuse(0);
        const char* end = text;
        while (*end != 0) ++end;
        // The NUL is not counted: "abc" gives 3.
        return end - text;
    });
}

TermRef builtin_strnlen(TermRef application) {
    return binding_call<AsText, AsCount>(
        std::move(application), 0, [](const char* text, int64_t n) -> int64_t {
            if (n == 0) return 0;
            // At most n bytes are looked at, so the text needs no NUL when it has at least n
            // bytes.
            return text ? int64_t(::strnlen(text, size_t(n))) : binding_refuse(0);
        });
}

TermRef builtin_strpbrk(TermRef application) {
    return binding_call<AsWholeText, AsText>(
        std::move(application), [](const char* text, const char* set) -> const char* {
            return text && set ? std::strpbrk(text, set) : no_text();
        });
}

TermRef builtin_strspn(TermRef application) {
    return binding_call<AsText, AsText>(
        std::move(application), [](const char* text, const char* set) -> int64_t {
            // The answer is a count, not an address, so a text pair may be measured: "aabc" with
            // the set "ab" gives 3.
            return text && set ? int64_t(std::strspn(text, set)) : binding_refuse(0);
        });
}

TermRef builtin_strstr(TermRef application) {
    return binding_call<AsWholeText, AsText>(
        std::move(application), [](const char* text, const char* pattern) -> const char* {
            // An empty pattern matches at once and answers the address of the text itself.
            return text && pattern ? std::strstr(text, pattern) : no_text();
        });
}

TermRef builtin_strtod(TermRef application) {
    // Checked first, because binding_call takes the application over and would store the end
    // address before it returns.
    if (end_would_dangle(application, 2)) return refuse(std::move(application));
    return binding_call<AsText, AsAddress>(std::move(application),
                                           [](const char* text, void* cell) {
                                               if (!text) return binding_refuse(0.0);
                                               char* end;
                                               double value = std::strtod(text, &end);
                                               // After "1.5x" the cell holds the address of "x".
                                               // When no number is found it holds the start of the
                                               // text and the value is 0, which lets the program
                                               // tell that from a real zero.
                                               store_end(cell, end);
                                               return value;
                                           });
}

TermRef builtin_strtol(TermRef application) {
    if (end_would_dangle(application, 3)) return refuse(std::move(application));
    return binding_call<AsText, AsAddress, AsInt32>(
        std::move(application), [](const char* text, void* cell, int32_t base) -> int {
            return read_long(text, cell, base);
        });
}

TermRef builtin_strtoul(TermRef application) {
    // The same 32-bit long, sign-extended and read unsigned: "-1" gives 2^64 - 1.
    if (end_would_dangle(application, 3)) return refuse(std::move(application));
    return binding_call<AsText, AsAddress, AsInt32>(
        std::move(application), [](const char* text, void* cell, int32_t base) {
            // Widening to int64_t first copies the sign into the high half: -2147483648 becomes
            // 0xFFFFFFFF80000000. A direct cast from uint32_t would leave the high half zero.
            return uint64_t(int64_t(read_long(text, cell, base)));
        });
}

TermRef builtin_strtok(TermRef application) {
    return binding_call<AsAddress, AsText>(
        std::move(application), [](void* text, const char* delimiters) -> char* {
            // A null text is no error here, as it asks for the next token.
            if (!delimiters) return no_text();
            // Going on before any text was given finds no token.
            if (!text && !strtok_position) return nullptr;
            // The token is cut in place by writing a NUL over its delimiter, so the text must be
            // writable and stay allocated between calls. One position serves the whole process:
            // giving a new text abandons the old one.
            return ::strtok_r(static_cast<char*>(text), delimiters, &strtok_position);
        });
}

TermRef builtin_strtok_r(TermRef application) {
    return binding_call<AsAddress, AsText, AsAddress>(
        std::move(application), [](void* text, const char* delimiters, void* cell) -> char* {
            if (!delimiters || !cell) return no_text();
            char* position;
            // The cell is read even when a text is given, but strtok_r then ignores the old
            // position. Copying bytes allows an unaligned cell.
            std::memcpy(&position, cell, sizeof position);
            // Unlike builtin_strtok, which answers a plain 0 here, going on from an empty cell is
            // refused with EINVAL.
            if (!text && !position) return no_text();
            char* token = ::strtok_r(static_cast<char*>(text), delimiters, &position);
            // Stored back even when no token was found, so that the next call goes on from the
            // end.
            std::memcpy(cell, &position, sizeof position);
            return token;
        });
}

// A new builtin needs a row in its place by name, with a count equal to the number of argument
// types in its binding_call.
BuiltinRows string_rows() {
    return kStringRows;
}
