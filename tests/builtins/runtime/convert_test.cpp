// The argument and result forms that every binding shares.
#include "builtins/runtime/convert.h"

#include <cerrno>
#include <cstring>

#include "binding_test_util.h"

namespace {

TermRef bit_list(const char* bit, TermRef tail) {
    return term_new_pair(term_new_pair(atom("J"), atom(bit)), std::move(tail));
}

TEST(BindingConvert, TextArgumentAddresses) {
    ensure_prelude();
    // strlen of the text written [abc] is 5: the brackets are part of the text.
    EXPECT_EQ(std::strlen(binding_text(text("abc")).address), 5u);
    EXPECT_EQ(std::strlen(binding_text(raw("abc")).address), 3u);
    // A payload holding a NUL reaches the runtime as the bytes before it.
    EXPECT_EQ(std::strlen(binding_text(raw(std::string("ab\0cd", 5))).address), 2u);
    EXPECT_STREQ(binding_text(raw("")).address, "");
    static const char memory[] = "in memory";
    EXPECT_EQ(binding_text(address_of(memory)).address, memory);
    EXPECT_EQ(binding_text(integer(0)).address, nullptr);
    // A text pair is flattened into one text that the answer keeps alive.
    TextArgument joined = binding_text(term_new_pair(text("ab"), text("cd")));
    EXPECT_STREQ(joined.address, "[ab[cd]]");
    EXPECT_FALSE(term_is_pair(joined.holder));
}

struct KindCase {
    const char* what;
    TermRef value;
    bool integer, natural, real, text;
};

TEST(BindingConvert, ArgumentTests) {
    ensure_prelude();
    std::vector<KindCase> cases;
    cases.push_back({"integer", integer(5), true, true, false, true});
    cases.push_back({"zero", integer(0), true, true, false, true});
    cases.push_back({"negative", integer(-5), true, false, false, true});
    cases.push_back({"K", atom("K"), true, true, false, false});
    cases.push_back({"exact", atom("004"), false, false, false, false});
    cases.push_back({"real", real(1.0), false, false, true, false});
    cases.push_back({"text", text("a"), false, false, false, true});
    cases.push_back({"raw", raw("a"), false, false, false, true});
    cases.push_back({"name", atom("Y"), false, false, false, false});
    cases.push_back({"list one", bit_list("K", bit_list("K", atom("K"))), true, true, false, true});
    cases.push_back(
        {"list minus one", bit_list("K", bit_list("H", atom("K"))), true, false, false, true});
    // Lists that only look like integers by their first cell are refused.
    cases.push_back({"bad tail", bit_list("K", atom("Z")), false, false, false, false});
    cases.push_back(
        {"bad cell", bit_list("K", bit_list("Q", atom("K"))), false, false, false, false});
    for (const KindCase& c : cases) {
        EXPECT_EQ(binding_is_integer(c.value), c.integer) << c.what;
        EXPECT_EQ(binding_is_natural(c.value), c.natural) << c.what;
        EXPECT_EQ(binding_is_real(c.value), c.real) << c.what;
        EXPECT_EQ(binding_is_text(c.value), c.text) << c.what;
    }
}

TEST(BindingConvert, WidthsAndResults) {
    EXPECT_EQ(binding_int32(integer((int64_t(1) << 32) + 65)), 65);
    EXPECT_EQ(binding_int32(integer((int64_t(1) << 32) - 1)), -1);
    EXPECT_EQ(binding_int(integer(INT64_MIN)), INT64_MIN);
    EXPECT_EQ(binding_real(real(-2.5)), -2.5);
    EXPECT_EQ(term_atom_text(binding_int_result(-1)), "01");
    EXPECT_EQ(term_atom_text(binding_int64_result(0)), "0");
    EXPECT_EQ(term_atom_text(binding_uint64_result(UINT64_MAX)), "18446744073709551615");
    EXPECT_EQ(term_atom_text(binding_truth_result(7)), "K");
    EXPECT_EQ(term_atom_text(binding_truth_result(0)), "H");
}

TEST(BindingConvert, ErrnoKeeperHidesTheBindingsOwnWork) {
    errno = 11;
    {
        ErrnoKeeper keep;
        errno = 99;  // the binding's own work
        keep.before_call();
        EXPECT_EQ(errno, 11);
        errno = 22;  // the runtime call
        keep.after_call();
        errno = 33;  // making the result
    }
    EXPECT_EQ(errno, 22);
    {
        ErrnoKeeper keep;
        errno = 44;  // refused before any call
    }
    EXPECT_EQ(errno, 22);
}

}  // namespace
