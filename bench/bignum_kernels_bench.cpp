// Times the word loops against the GMP kernels at sizes around each crossover of bignum.h, so
// that the crossovers can be set where the kernels start to win.
#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "bench/random_digits.h"
#include "numbers/bignum.h"
#include "numbers/gmp_kernels.h"

namespace {

// Microseconds per call of f, repeated for at least 20 ms.
template <typename F>
double micros(F f) {
    size_t sink = 0, runs = 0;
    auto start = std::chrono::steady_clock::now();
    std::chrono::duration<double> took{};
    // The test comes after the body, so f runs at least once and runs is never zero in the
    // division below. The clock is read after each call, so its cost is part of the figure for
    // loops and kernels alike.
    do {
        sink += f();
        ++runs;
        took = std::chrono::steady_clock::now() - start;
    } while (took.count() < 0.02);
    // Printing on one value of the sum ties it to the program's output, so the optimizer cannot
    // drop the calls as dead code.
    if (sink == 1) std::printf(" ");
    // Seconds become microseconds per call: 0.02 s over 4000 runs gives 5.
    return 1e6 * took.count() / double(runs);
}

void row(const char* what, size_t size, size_t other, double loops, double kernel) {
    std::printf("%-26s %8zu %8zu %12.2f %12.2f  %s\n", what, size, other, loops, kernel,
                kernel < loops ? "kernel" : "loops");
}

// The conversions from and to text are timed with the multiplication, so the crossover seen is
// that of the whole path from digits to digits.
std::string product_by_loops(const std::string& a, const std::string& b) {
    return decimal_limbs_to_text(
        decimal_limbs_mul_schoolbook(decimal_limbs_from_text(a), decimal_limbs_from_text(b)));
}

std::string product_by_kernel(const std::string& a, const std::string& b) {
    return gmp_kernel_to_text(gmp_kernel_mul(gmp_kernel_from_digits(a.data(), a.size()),
                                             gmp_kernel_from_digits(b.data(), b.size())));
}

// Quotient and remainder are both turned to text, as in the kernel variant, so the two timings
// cover the same work; the callers use only the length of the joined string.
std::string remainder_by_loops(const std::string& a, const std::string& b) {
    DecimalLimbs q, r;
    decimal_limbs_divmod_schoolbook(decimal_limbs_from_text(a), decimal_limbs_from_text(b), &q, &r);
    return decimal_limbs_to_text(q) + decimal_limbs_to_text(r);
}

std::string remainder_by_kernel(const std::string& a, const std::string& b) {
    BinaryWords q, r;
    gmp_kernel_divmod(gmp_kernel_from_digits(a.data(), a.size()),
                      gmp_kernel_from_digits(b.data(), b.size()), &q, &r);
    return gmp_kernel_to_text(q) + gmp_kernel_to_text(r);
}

}  // namespace

int main() {
    // The fixed seed gives the same digits on each run. The sections all draw from this one
    // generator, so adding or resizing one changes the operands of those after it.
    std::mt19937_64 rng(1);
    std::printf("%-26s %8s %8s %12s %12s\n", "operation", "size", "other", "loops us", "kernel us");
    for (size_t n : {20, 40, 60, 100, 150, 200, 300, 600, 1000}) {
        std::string t = random_digits(rng, n);
        row("text to words (digits)", n, 0,
            micros([&] { return binary_words_from_decimal_text_schoolbook(t).size(); }),
            micros([&] { return gmp_kernel_from_digits(t.data(), t.size()).size(); }));
    }
    for (size_t n : {1, 2, 3, 4, 6, 8, 10, 15, 20, 30, 50}) {
        // The temporary string lives to the end of the full expression, so the pointer from data()
        // holds during the call. The length passed must match the one drawn: 24 digits for n = 1.
        BinaryWords w = gmp_kernel_from_digits(random_digits(rng, 19 * n + 5).data(), 19 * n + 5);
        row("words to text (words)", w.size(), 0,
            micros([&] { return binary_words_to_decimal_text_schoolbook(w).size(); }),
            micros([&] { return gmp_kernel_to_text(w).size(); }));
    }
    for (size_t n : {1, 2, 3, 4, 6, 8, 12, 16, 24, 32}) {
        std::string t = random_digits(rng, 19 * n + 5);
        BinaryWords a = gmp_kernel_from_digits(t.data(), t.size());
        // b takes the leading digits of the same text, so it is about half as long as a: 13 of 24
        // digits for n = 1.
        BinaryWords b = gmp_kernel_from_digits(t.data(), t.size() / 2 + 1);
        row("binary product (words)", a.size(), b.size(),
            micros([&] { return binary_words_mul_schoolbook(a, b).size(); }),
            micros([&] { return gmp_kernel_mul(a, b).size(); }));
    }
    // Decimal products: balanced, then a long factor by a shorter one.
    for (size_t n : {20, 40, 60, 80, 100, 150, 200, 300, 500, 1000, 3000}) {
        std::string a = random_digits(rng, n), b = random_digits(rng, n);
        row("decimal product (digits)", n, n, micros([&] { return product_by_loops(a, b).size(); }),
            micros([&] { return product_by_kernel(a, b).size(); }));
    }
    for (size_t n : {10000, 100000, 1000000}) {
        std::string a = random_digits(rng, n);
        for (size_t m : {20, 50, 100, 200, 400, 800, 1600}) {
            std::string b = random_digits(rng, m);
            row("long product (digits)", n, m,
                micros([&] { return product_by_loops(a, b).size(); }),
                micros([&] { return product_by_kernel(a, b).size(); }));
        }
    }
    // Quotients: the divisor and the quotient of about the same length, then a long dividend
    // by divisors of several lengths.
    for (size_t n : {20, 40, 60, 100, 150, 200, 300, 500, 1000, 3000}) {
        // The first digit drawn is never zero, so the divisor is not zero, and 2n digits divided
        // by n digits give a quotient of n or n + 1 digits.
        std::string a = random_digits(rng, 2 * n), b = random_digits(rng, n);
        row("quotient (digits)", 2 * n, n, micros([&] { return remainder_by_loops(a, b).size(); }),
            micros([&] { return remainder_by_kernel(a, b).size(); }));
    }
    for (size_t n : {10000, 100000}) {
        std::string a = random_digits(rng, n);
        for (size_t m : {20, 50, 100, 200, 400, 800, 1600}) {
            std::string b = random_digits(rng, m);
            row("long quotient (digits)", n, m,
                micros([&] { return remainder_by_loops(a, b).size(); }),
                micros([&] { return remainder_by_kernel(a, b).size(); }));
        }
    }
    // Powers: a short base to exponents giving results of about the given digits.
    for (size_t digits : {10, 20, 40, 70, 100, 200, 400, 1000, 5000}) {
        std::string base = "7";
        // 7^e has about 0.845 e digits, since log10 7 is about 0.845. For 10 digits, 10 / 0.845 =
        // 11.8 is cut to e = 11, and 7^11 = 1977326743 has 10 digits.
        uint64_t e = uint64_t(double(digits) / 0.845);
        row("power 7^e (result digits)", digits, e, micros([&] {
                return decimal_limbs_to_text(
                           decimal_limbs_pow_schoolbook(decimal_limbs_from_text(base), e))
                    .size();
            }),
            micros([&] {
                // The length 1 is that of base, so a longer base needs it changed too.
                return gmp_kernel_to_text(gmp_kernel_pow(gmp_kernel_from_digits(base.data(), 1), e))
                    .size();
            }));
    }
    return 0;
}
