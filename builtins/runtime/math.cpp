// Bindings of the runtime library's mathematical functions.
#include "builtins/runtime/math.h"

#include <cmath>
#include <cstring>

#include "builtins/primitives/frame.h"
#include "builtins/runtime/convert.h"

namespace {

// A binding of a real and an address that receives the second part of f's
// answer; answers f's real, or 0.0 with EINVAL for no address.
template <typename Part>
TermRef real_and_part(TermRef application, double (*f)(double, Part*)) {
    return binding_call<AsReal, AsAddress>(std::move(application), [f](double x, void* address) {
        if (!address) return binding_refuse(0.0);
        Part part = 0;
        double result = f(x, &part);
        // The program's address need not be aligned for the part, so the bytes are copied.
        std::memcpy(address, &part, sizeof part);
        return result;
    });
}

}  // namespace

// Each one-argument binding passes its real to the runtime function of its name.
#define VOR_REAL_UNARY(name)                                                          \
    TermRef builtin_##name(TermRef application) {                                     \
        return binding_call<AsReal>(std::move(application),                           \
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

#define VOR_REAL_BINARY(name)                                                                      \
    TermRef builtin_##name(TermRef application) {                                                  \
        return binding_call<AsReal, AsReal>(                                                       \
            std::move(application), [](double x, double y) -> double { return std::name(x, y); }); \
    }

VOR_REAL_BINARY(fmod)
VOR_REAL_BINARY(hypot)
VOR_REAL_BINARY(nextafter)
VOR_REAL_BINARY(pow)

TermRef builtin_fabs(TermRef application) {
    return binding_call<AsReal>(std::move(application), [](double value) {
        // Clearing bit 63 is the whole operation, for zeros, infinities and NaNs alike.
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        bits &= ~(uint64_t{1} << 63);
        std::memcpy(&value, &bits, sizeof value);
        return value;
    });
}

TermRef builtin_frexp(TermRef application) {
    return real_and_part<int>(std::move(application),
                              [](double x, int* exponent) { return std::frexp(x, exponent); });
}

TermRef builtin_ldexp(TermRef application) {
    return binding_call<AsReal, AsInt32>(
        std::move(application), [](double value, int power) { return std::ldexp(value, power); });
}

TermRef builtin_modf(TermRef application) {
    return real_and_part<double>(std::move(application),
                                 [](double x, double* integral) { return std::modf(x, integral); });
}

TermRef builtin_abs(TermRef application) {
    return binding_call<AsInteger>(std::move(application), [](int64_t value) {
        // The most negative value has no positive counterpart and stays itself.
        return value < 0 && value != INT64_MIN ? -value : value;
    });
}

TermRef builtin_labs(TermRef application) {
    return binding_call<AsInt32>(std::move(application), [](int32_t value) {
        return value < 0 && value != INT32_MIN ? -value : value;
    });
}

namespace {

// clang-format off
const BuiltinRow kMathRows[] = {
    {"abs", 1, builtin_abs},
    {"acos", 1, builtin_acos},
    {"asin", 1, builtin_asin},
    {"atan", 1, builtin_atan},
    {"ceil", 1, builtin_ceil},
    {"cos", 1, builtin_cos},
    {"cosh", 1, builtin_cosh},
    {"erf", 1, builtin_erf},
    {"erfc", 1, builtin_erfc},
    {"exp", 1, builtin_exp},
    {"fabs", 1, builtin_fabs},
    {"floor", 1, builtin_floor},
    {"fmod", 2, builtin_fmod},
    {"frexp", 2, builtin_frexp},
    {"hypot", 2, builtin_hypot},
    {"labs", 1, builtin_labs},
    {"ldexp", 2, builtin_ldexp},
    {"log", 1, builtin_log},
    {"modf", 2, builtin_modf},
    {"nextafter", 2, builtin_nextafter},
    {"pow", 2, builtin_pow},
    {"sin", 1, builtin_sin},
    {"sinh", 1, builtin_sinh},
    {"sqrt", 1, builtin_sqrt},
    {"tan", 1, builtin_tan},
    {"tanh", 1, builtin_tanh},
};
// clang-format on

}  // namespace

BuiltinRows math_rows() {
    return kMathRows;
}
