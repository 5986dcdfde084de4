// Bit strings and bit vectors: storage, unsigned arithmetic, and the number atom text of a code.
//
// A BitString is a byte string read as an unsigned integer: bit i is bit (i mod 8) of byte i / 8.
// Bits beyond the end read as 0; the empty string is zero. A BitVector is a BitString read as a
// finite bit sequence: its highest set bit is the terminating bit, the bits below it are the data
// bits. It is normalised when it is not empty and its last byte is not zero; \x01 is the empty
// sequence. The value of a normalised BitVector, terminating bit included, is the code of a number
// term (see number_code.h).
//
// Every string argument is taken by value, except the target of bits_put, which changes in place.
#pragma once

#include <cstdint>
#include <string>

#include "numbers/bignum.h"
#include "term/term.h"

// --- Bit access and storage ---

// 8 times the byte count of s.
int64_t bits_capacity(std::string s);
// Bit i of s; 0 at or beyond the capacity. i must not be negative.
bool bits_get(int64_t i, std::string s);
// Sets bit i of s to b, growing s by zero bytes while its capacity is not above i; answers s.
std::string& bits_put(int64_t i, bool b, std::string& s);
// The empty string for n = 0, else ceil(n / 8) zero bytes.
std::string bits_zero_storage(int64_t n);
// True when no bit of s is set (the empty string included).
bool bits_is_zero(std::string s);
// True when some bit of s is set.
bool bits_is_nonzero(std::string s);
// Index of the highest set bit + 1; 0 when no bit is set.
int64_t bits_length(std::string s);
// s without its trailing zero bytes.
std::string bits_trim(std::string s);
// w with bit i set (b true) or cleared; i outside 0..63 ends the process.
uint64_t u64_with_bit(int64_t i, bool b, uint64_t w);

// --- Unsigned arithmetic (values as unsigned integers) ---

// a + b, in max(byte count a, byte count b) + 1 bytes.
std::string bits_add(std::string a, std::string b);
// a + k for k >= 0, in n / 8 + 1 bytes, n = max(bits_length a, bit length of k).
std::string bits_add_int(std::string a, int64_t k);
// a * k by shifts and adds over bits 0..62 of k; k <= 0 gives the empty string.
std::string bits_mul_int(std::string a, int64_t k);
// s shifted up by k >= 0 places; its byte count grows by ceil(k / 8); empty stays empty.
std::string bits_shift_left(int64_t k, std::string s);
// floor(a / d) for d >= 1, with the byte count of a.
std::string bits_div_small(std::string a, int64_t d);
// floor(a / 2), with the byte count of a.
std::string bits_half(std::string a);
// a mod 10.
int64_t bits_mod10(std::string a);
// a + 1, growing by one zero byte only when the carry passes the capacity.
std::string bits_increment(std::string a);

// --- Sequence operations on BitVectors ---

// True when s is not empty and its last byte is not zero.
bool bits_is_normalized(std::string s);
// Ends the process unless s is normalised.
void bits_assert_normalized(std::string s);
// Number of data bits, the index of the terminating bit; v must be normalised.
int64_t bits_size(std::string v);
// Data bit i of v; i outside 0..size-1 ends the process.
bool bits_at(int64_t i, std::string v);
// False for \x01; otherwise whether v is normalised.
bool bits_is_nonempty(std::string v);
// The data bits of a followed by those of b; both must be normalised.
std::string bits_concat(std::string a, std::string b);
// The bit list ((J b0) ((J b1) ... K)) of v's data bits, bit 0 outermost.
TermRef bits_to_list_term(std::string v);
// The canonical atom of code v: "K" for \x01, else the number atom of bits_to_number_text.
TermRef bits_to_number_term(std::string v);
// The text of the number atom whose code is v (trailing zero bytes ignored); v must not be
// empty, zero or \x01.
std::string bits_to_number_text(std::string v);
// 10: the bytes of memory bits_to_number_text takes at its peak per byte of code, at most: the
// code and its words (2), the decimal text (8 log10 2, under 2.5) and the binary-to-decimal
// conversion's working space (under 5). A caller refuses a code too long to write out with it,
// before the code is built.
inline constexpr uint64_t kNumberTextBytesPerCodeByte = 10;
// The code of the number atom with that text; the text must not be empty. Bytes that are no
// digit count as their code minus 48, or 0 when that is negative.
std::string decimal_text_to_bits(std::string text);

// --- The same conversions on words, for callers that compute on the code's words ---

// bits_to_number_text of the code held in w.
std::string bits_words_to_number_text(const BinaryWords& w);
// decimal_text_to_bits as words.
BinaryWords bits_words_from_number_text(const std::string& text);
