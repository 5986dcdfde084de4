// Bindings of the runtime library's mathematical functions.
#include "builtins/runtime/math.h"

#include <cmath>
#include <cstring>

#include "builtins/primitives/frame.h"
#include "builtins/runtime/convert.h"

namespace {

using RealFunction = double (*)(double);
using RealFunction2 = double (*)(double, double);

TermRef real_unary(TermRef application, RealFunction f) {
    ErrnoKeeper keep;
    TermRef x = frame_argument(application, 1, 1);
    if (!binding_is_real(x)) return frame_fail();
    double value = binding_real(x);
    keep.before_call();
    double result = f(value);
    keep.after_call();
    return binding_real_result(result);
}

TermRef real_binary(TermRef application, RealFunction2 f) {
    ErrnoKeeper keep;
    TermRef x = frame_argument(application, 1, 2);
    TermRef y = frame_argument(application, 2, 2);
    if (!binding_is_real(x) || !binding_is_real(y)) return frame_fail();
    double a = binding_real(x), b = binding_real(y);
    keep.before_call();
    double result = f(a, b);
    keep.after_call();
    return binding_real_result(result);
}

}  // namespace

// Each one-argument binding passes its real to the runtime function of its name.
#define VOR_REAL_UNARY(name)                                                \
    TermRef builtin_##name(TermRef application) {                           \
        return real_unary(std::move(application),                           \
                          [](double x) -> double { return std::name(x); }); \
    }

VOR_REAL_UNARY(acos)
VOR_REAL_UNARY(asin)
VOR_REAL_UNARY(atan)
VOR_REAL_UNARY(ceil)
VOR_REAL_UNARY(cos)
VOR_REAL_UNARY(cosh)
VOR_REAL_UNARY(erf)
VOR_REAL_UNARY(erfc)
VOR_REAL_UNARY(exp)
VOR_REAL_UNARY(floor)
VOR_REAL_UNARY(log)
VOR_REAL_UNARY(sin)
VOR_REAL_UNARY(sinh)
VOR_REAL_UNARY(sqrt)
VOR_REAL_UNARY(tan)
VOR_REAL_UNARY(tanh)

#define VOR_REAL_BINARY(name)                                                             \
    TermRef builtin_##name(TermRef application) {                                         \
        return real_binary(std::move(application),                                        \
                           [](double x, double y) -> double { return std::name(x, y); }); \
    }

VOR_REAL_BINARY(fmod)
VOR_REAL_BINARY(hypot)
VOR_REAL_BINARY(nextafter)
VOR_REAL_BINARY(pow)

TermRef builtin_fabs(TermRef application) {
    ErrnoKeeper keep;
    TermRef x = frame_argument(application, 1, 1);
    if (!binding_is_real(x)) return frame_fail();
    // Clearing bit 63 is the whole operation, for zeros, infinities and NaNs alike.
    double value = binding_real(x);
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    bits &= ~(uint64_t{1} << 63);
    std::memcpy(&value, &bits, sizeof value);
    return binding_real_result(value);
}

TermRef builtin_frexp(TermRef application) {
    ErrnoKeeper keep;
    TermRef x = frame_argument(application, 1, 2);
    TermRef address = frame_argument(application, 2, 2);
    if (!binding_is_real(x) || !binding_is_integer(address)) return frame_fail();
    double value = binding_real(x);
    int exponent = 0;
    keep.before_call();
    double result = std::frexp(value, &exponent);
    keep.after_call();
    // The program's address need not be aligned for an int, so the bytes are copied.
    std::memcpy(binding_address(address), &exponent, sizeof exponent);
    return binding_real_result(result);
}

TermRef builtin_ldexp(TermRef application) {
    ErrnoKeeper keep;
    TermRef x = frame_argument(application, 1, 2);
    TermRef n = frame_argument(application, 2, 2);
    if (!binding_is_real(x) || !binding_is_integer(n)) return frame_fail();
    double value = binding_real(x);
    int power = binding_int32(n);
    keep.before_call();
    double result = std::ldexp(value, power);
    keep.after_call();
    return binding_real_result(result);
}

TermRef builtin_modf(TermRef application) {
    ErrnoKeeper keep;
    TermRef x = frame_argument(application, 1, 2);
    TermRef address = frame_argument(application, 2, 2);
    if (!binding_is_real(x) || !binding_is_integer(address)) return frame_fail();
    double value = binding_real(x);
    double integral = 0;
    keep.before_call();
    double result = std::modf(value, &integral);
    keep.after_call();
    std::memcpy(binding_address(address), &integral, sizeof integral);
    return binding_real_result(result);
}

TermRef builtin_abs(TermRef application) {
    ErrnoKeeper keep;
    TermRef n = frame_argument(application, 1, 1);
    if (!binding_is_integer(n)) return frame_fail();
    int64_t value = binding_int(n);
    // The most negative value has no positive counterpart and stays itself.
    if (value < 0 && value != INT64_MIN) value = -value;
    return binding_int64_result(value);
}

TermRef builtin_labs(TermRef application) {
    ErrnoKeeper keep;
    TermRef n = frame_argument(application, 1, 1);
    if (!binding_is_integer(n)) return frame_fail();
    int32_t value = binding_int32(n);
    if (value < 0 && value != INT32_MIN) value = -value;
    return binding_int_result(value);
}
