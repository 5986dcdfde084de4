// Times the big-number paths: long products, powers, division by small numbers, and the
// conversions between number texts and codes.
#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "bench/random_digits.h"
#include "numbers/arith.h"
#include "numbers/bits.h"
#include "numbers/integer.h"

namespace {

// The time and the result size printed are means over the repeats, so repeats must be at least 1:
// both are divided by it.
template <typename F>
void time_it(const char* what, int repeats, F f) {
    auto start = std::chrono::steady_clock::now();
    size_t size = 0;
    for (int i = 0; i < repeats; ++i) size += f();
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%-44s %10.3f ms per run  (result size %zu)\n", what, 1000 * took.count() / repeats,
                size / size_t(repeats));
}

}  // namespace

int main() {
    std::mt19937_64 rng(1);
    std::string a = random_digits(rng, 10000), b = random_digits(rng, 10000);
    // The operands are built from text inside the timed body, so each run also pays for making the
    // two terms and for reading the product's text.
    time_it("product of two 10,000-digit integers", 5, [&] {
        return term_atom_text(number_mul(termref_from_string(a), termref_from_string(b))).size();
    });
    time_it("2^100000", 5, [&] {
        return term_atom_text(number_pow(termref_from_text("2"), termref_from_text("100000")))
            .size();
    });
    std::string long_text = random_digits(rng, 100000);
    time_it("100,000 digits divided by 7", 5, [&] {
        return term_atom_text(number_div(termref_from_string(long_text), termref_from_text("7")))
            .size();
    });
    time_it("100,000-digit sum", 20, [&] {
        return term_atom_text(
                   number_add(termref_from_string(long_text), termref_from_string(long_text)))
            .size();
    });
    time_it("10,000-digit text to code and back", 5,
            [&] { return bits_to_number_text(decimal_text_to_bits(a)).size(); });
    // One repeat is enough because the body itself loops 10^6 times; the printed milliseconds per
    // run then read as nanoseconds per conversion.
    time_it("term_to_int of 10^6 short atoms", 1, [&] {
        TermRef t = termref_from_text("0123456789");
        int64_t sum = 0;
        for (int i = 0; i < 1000000; ++i) sum += term_to_int(t);
        // Returning a test of the sum keeps the conversions in use; the size printed is therefore
        // 1 or 0, not a length.
        return size_t(sum != 0);
    });
    time_it("10^6 small sums", 1, [&] {
        // The operands are made once, before the loop, so each pass pays for the addition and its
        // text but not for building x and y.
        TermRef x = termref_from_text("12345"), y = termref_from_text("0678");
        size_t n = 0;
        for (int i = 0; i < 1000000; ++i) n += term_atom_text(number_add(x, y)).size();
        return n;
    });
    return 0;
}
