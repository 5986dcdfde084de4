// The mathematics bindings, called through the registry.
#include <cerrno>
#include <cmath>
#include <cstring>

#include "binding_test_util.h"

namespace {

struct RealCase {
    const char* name;
    std::vector<TermRef> args;
    double expected;
};

TEST(MathBindings, RealResults) {
    // Results are compared for exact equality. That works because the expected values are either
    // exact in binary, such as 1.5, or computed here by the same library function.
    std::vector<RealCase> cases = {
        {"cos", {real(0.0)}, 1.0},
        {"sin", {real(0.0)}, 0.0},
        {"sqrt", {real(2.25)}, 1.5},
        {"exp", {real(0.0)}, 1.0},
        {"log", {real(1.0)}, 0.0},
        {"floor", {real(-1.5)}, -2.0},
        {"ceil", {real(-1.5)}, -1.0},
        {"atan", {real(1.0)}, std::atan(1.0)},
        {"erf", {real(0.5)}, std::erf(0.5)},
        {"erfc", {real(0.5)}, std::erfc(0.5)},
        {"tanh", {real(0.5)}, std::tanh(0.5)},
        {"fabs", {real(-3.5)}, 3.5},
        {"pow", {real(2.0), real(3.0)}, 8.0},
        {"fmod", {real(5.5), real(2.0)}, 1.5},
        {"hypot", {real(3.0), real(4.0)}, 5.0},
        {"nextafter", {real(1.0), real(2.0)}, std::nextafter(1.0, 2.0)},
        // Only the low 32 bits of the exponent arrive: 2^32 + 3 scales by 2^3.
        {"ldexp", {real(1.0), integer((int64_t(1) << 32) + 3)}, 8.0},
        {"ldexp", {real(1.0), integer(-1)}, 0.5},
    };
    for (RealCase& c : cases) {
        TermRef r = call_builtin(c.name, std::move(c.args));
        EXPECT_EQ(real_of(r), c.expected) << c.name;
    }
}

TEST(MathBindings, SignAndNanEdges) {
    // fabs clears the sign bit itself, so -0.0 comes back as +0.0.
    TermRef z = call_builtin("fabs", {real(-0.0)});
    // The atoms' texts are compared because 0.0 == -0.0 holds for doubles and would hide a sign
    // that was left in place.
    EXPECT_EQ(term_atom_text(z), term_atom_text(real(0.0)));
    TermRef n = call_builtin("fabs", {real(-NAN)});
    EXPECT_TRUE(std::isnan(real_of(n)));
    // A NaN equals nothing, itself included, so its sign has to be read with signbit.
    EXPECT_FALSE(std::signbit(real_of(n)));
    TermRef s = call_builtin("sqrt", {real(-1.0)});
    EXPECT_TRUE(std::isnan(real_of(s)));
    TermRef inf = call_builtin("log", {real(0.0)});
    EXPECT_EQ(real_of(inf), -INFINITY);
}

TEST(MathBindings, RuntimeWritesThroughTheAddress) {
    // Unaligned addresses inside a byte buffer, with guard bytes around them.
    unsigned char memory[20];
    // frexp writes 4 bytes at 1 to 4 and modf writes 8 bytes at 9 to 16. Bytes 0, 5, 8 and 17 are
    // their neighbours and must keep the fill value.
    std::memset(memory, 0xEE, sizeof memory);
    TermRef m = call_builtin("frexp", {real(8.0), address_of(memory + 1)});
    EXPECT_EQ(real_of(m), 0.5);
    int32_t exponent;
    // The number is copied out because its address is not aligned for an int32_t, so reading it
    // through a pointer would be undefined. 8.0 is 0.5 times 2^4, hence the 4.
    std::memcpy(&exponent, memory + 1, 4);
    EXPECT_EQ(exponent, 4);
    EXPECT_EQ(memory[0], 0xEE);
    EXPECT_EQ(memory[5], 0xEE);

    TermRef f = call_builtin("modf", {real(2.75), address_of(memory + 9)});
    // 2.75 splits into the fraction 0.75, which is the answer, and the whole part 2.0, which goes
    // to the address.
    EXPECT_EQ(real_of(f), 0.75);
    double integral;
    std::memcpy(&integral, memory + 9, 8);
    EXPECT_EQ(integral, 2.0);
    EXPECT_EQ(memory[8], 0xEE);
    EXPECT_EQ(memory[17], 0xEE);
}

struct IntCase {
    const char* name;
    int64_t argument;
    // Written as digits, where a leading 0 stands for minus: "02147483648" is -2147483648.
    const char* expected;
};

TEST(MathBindings, AbsoluteValues) {
    // abs works on all 64 bits and labs on 32. The smallest value of each width has no positive
    // partner and comes back negative. For labs, 2^32 - 5 has the low bits of -5 and gives 5,
    // while 2^31 is read as -2^31 and stays so.
    const IntCase cases[] = {
        {"abs", -5, "5"},
        {"abs", 7, "7"},
        {"abs", 0, "0"},
        {"abs", INT64_MIN, "09223372036854775808"},
        {"abs", INT64_MAX, "9223372036854775807"},
        // labs works on the low 32 bits taken as a signed value.
        {"labs", (int64_t(1) << 32) - 5, "5"},
        {"labs", int64_t(1) << 31, "02147483648"},
        {"labs", -(int64_t(1) << 31), "02147483648"},
        {"labs", -7, "7"},
        {"labs", (int64_t(1) << 32) + 9, "9"},
    };
    for (const IntCase& c : cases) {
        TermRef r = call_builtin(c.name, {integer(c.argument)});
        EXPECT_EQ(term_atom_text(r), c.expected) << c.name << " " << c.argument;
    }
}

struct RefusedCase {
    const char* name;
    std::vector<TermRef> args;
};

TEST(MathBindings, WrongKindsAnswerZAndKeepErrno) {
    // No number is converted to the kind a function needs: sqrt refuses the integer 4, and fmod
    // refuses an integer in either place. The raw value "abcdefgh" has as many bytes as a double
    // but is still not a real.
    std::vector<RefusedCase> cases = {
        {"cos", {integer(1)}},
        {"sqrt", {integer(4)}},
        {"cos", {atom("004")}},
        {"cos", {text("abc")}},
        {"cos", {raw("abcdefgh")}},
        {"cos", {term_new_pair(atom("K"), atom("H"))}},
        {"cos", {atom("K")}},
        {"fmod", {real(5.5), integer(2)}},
        {"fmod", {integer(5), real(2.0)}},
        {"pow", {real(2.0), text("3")}},
        {"ldexp", {real(1.0), real(3.0)}},
        {"ldexp", {integer(1), integer(3)}},
        {"frexp", {real(8.0), atom("004")}},
        {"modf", {real(2.75), text("x")}},
        {"abs", {real(-5.0)}},
        {"abs", {atom("004")}},
        {"labs", {text("5")}},
        {"abs", {atom("I")}},
        // A list whose first cell marks an integer but whose tail is no number.
        {"abs", {term_new_pair(term_new_pair(atom("J"), atom("K")), atom("Z"))}},
    };
    for (RefusedCase& c : cases) {
        // The marker must survive, which shows that a refusal leaves errno as the caller had it.
        errno = 4321;
        TermRef r = call_builtin(c.name, std::move(c.args));
        EXPECT_EQ(term_atom_text(r), "Z") << c.name;
        EXPECT_EQ(errno, 4321) << c.name;
    }
}

TEST(MathBindings, ErrnoIsTheRuntimes) {
    // Cleared once for both calls: cos must leave it at 0, so the EDOM seen at the end can only
    // come from log.
    errno = 0;
    TermRef ok = call_builtin("cos", {real(0.0)});
    EXPECT_EQ(errno, 0);
    // The runtime reports a domain error through errno, and the binding leaves it.
    TermRef bad = call_builtin("log", {real(-1.0)});
    EXPECT_EQ(errno, EDOM);
}

}  // namespace
