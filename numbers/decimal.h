// Decimal digit strings: the magnitudes of integers, and the schoolbook operations on them.
//
// A DigitString is a string of the characters '0' to '9' holding a non-negative integer, least
// significant digit first (position i holds the digit of 10^i). Positions beyond the end read as
// '0', so a string may carry zeros at its top end without changing its value; the empty string is
// zero. Results are not normalised: a sum may end with its carry digit, a difference keeps the
// length of the minuend. Only digits_to_number_text drops top zeros. Every string is taken by
// value and every result is a new string.
#pragma once

#include <cstdint>
#include <string>

// The character at position i (compared unsigned), '0' at or beyond the end.
char decimal_digit_char(int64_t i, std::string s);
// The value of that character, 0 beyond the end.
int64_t decimal_digit_value(int64_t i, std::string s);
// a < b by value.
bool decimal_less(std::string a, std::string b);
// a <= b by value.
bool decimal_less_equal(std::string a, std::string b);
// True when every character is '0' (the empty string too).
bool decimal_is_zero(std::string s);
// True when s is not empty, its first character is '1' and all others are '0'.
bool decimal_is_one(std::string s);
// True when the lowest digit is even; the empty string is even.
bool decimal_is_even(std::string s);
// a + b, with max(len a, len b) digits plus one for a final carry.
std::string decimal_add(std::string a, std::string b);
// a - b in exactly len(a) digits; b > a ends the process.
std::string decimal_sub(std::string a, std::string b);
// s * d for a digit d in 0..9 (anything else ends the process), one more digit for a carry.
std::string decimal_mul_digit(int8_t d, std::string s);
// s * 10^k for k >= 0; s / 10^-k rounded down for k < 0 ("0" when nothing is left).
std::string decimal_shift(std::string s, int64_t k);
// a * b, with the length the row-by-row schoolbook product gives.
std::string decimal_mul(std::string a, std::string b);
// a / b as a whole number, rounded down when round_down is set, else rounded up when a remainder
// is left; the quotient has no top zeros (zero rounded down is the empty string). b must not be
// zero.
std::string decimal_divide(bool round_down, std::string a, std::string b);
// a mod b in len(a) digits; b must not be zero.
std::string decimal_mod(std::string a, std::string b);
// s / 2 rounded down.
std::string decimal_half(std::string s);
// base^exponent by squaring on the exponent; any base to the exponent zero is "1".
std::string decimal_pow(std::string base, std::string exponent);
// The ordinary decimal text of s, most significant digit first, without leading zeros; "0" for
// zero.
std::string digits_to_number_text(std::string s);
