// Bindings of the runtime library's mathematical functions.
//
// Every real argument must already be a real: no number is converted, so
// `cos` of the integer 1 answers "Z". Each builtin takes its application
// (owned) and answers its result; domain and range errors are the runtime's.
#pragma once

#include "engine/registry.h"
#include "term/term.h"

// One real argument, real result.
TermRef builtin_acos(TermRef application);
TermRef builtin_asin(TermRef application);
TermRef builtin_atan(TermRef application);
TermRef builtin_ceil(TermRef application);
TermRef builtin_cos(TermRef application);
TermRef builtin_cosh(TermRef application);
TermRef builtin_erf(TermRef application);
TermRef builtin_erfc(TermRef application);
TermRef builtin_exp(TermRef application);
TermRef builtin_floor(TermRef application);
TermRef builtin_log(TermRef application);
TermRef builtin_sin(TermRef application);
TermRef builtin_sinh(TermRef application);
TermRef builtin_sqrt(TermRef application);
TermRef builtin_tan(TermRef application);
TermRef builtin_tanh(TermRef application);
// The real with its sign bit cleared; calls nothing.
TermRef builtin_fabs(TermRef application);

// Two real arguments, real result.
TermRef builtin_fmod(TermRef application);
TermRef builtin_hypot(TermRef application);
TermRef builtin_nextafter(TermRef application);
TermRef builtin_pow(TermRef application);

// A real and the address of a 32-bit int that receives the exponent of two;
// answers the mantissa, or 0.0 with EINVAL for the address 0.
TermRef builtin_frexp(TermRef application);
// A real and an integer cut to 32 bits; answers the real times 2 to that power.
TermRef builtin_ldexp(TermRef application);
// A real and the address of a double that receives the integral part; answers
// the fractional part, or 0.0 with EINVAL for the address 0.
TermRef builtin_modf(TermRef application);

// The absolute value of an integer in 64 bits; -2^63 stays itself.
TermRef builtin_abs(TermRef application);
// The absolute value of an integer's low 32 bits taken as signed; -2^31 stays
// itself.
TermRef builtin_labs(TermRef application);

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows math_rows();
