// The kernels for long magnitudes that GMP computes in better than quadratic time.
#include "numbers/gmp_kernels.h"

#include <gmp.h>

#include <cstdlib>
#include <type_traits>

#include "term/fail.h"

static_assert(std::is_same_v<mp_limb_t, uint64_t>, "binary words are GMP's limbs");

namespace {

// GMP cannot recover from memory it does not get: it would abort. Sizes are checked against the
// memory budget before a kernel is called, so a refusal here is the heap running out under
// the process, which ends it as any other allocation outside a builtin's request does.
void* allocate(size_t bytes) {
    void* p = std::malloc(bytes);
    if (p == nullptr) fail_out_of_memory();
    return p;
}

void* reallocate(void* p, size_t, size_t bytes) {
    void* q = std::realloc(p, bytes);
    if (q == nullptr) fail_out_of_memory();
    return q;
}

void release(void* p, size_t) {
    std::free(p);
}

// The memory functions are installed as the process starts, before any GMP number exists.
const bool kOwnMemory = [] {
    mp_set_memory_functions(allocate, reallocate, release);
    return true;
}();

}  // namespace

BinaryWords gmp_kernel_from_digit_values(const unsigned char* digits, size_t n) {
    while (n > 0 && digits[0] == 0) {
        ++digits;
        --n;
    }
    if (n == 0) return {};
    // 10^19 < 2^64: every 19 digits fit one limb; GMP asks for one limb more.
    BinaryWords w(n / 19 + 2, 0);
    mp_size_t size = mpn_set_str(w.data(), digits, n, 10);
    w.resize(size_t(size));
    binary_words_trim(w);
    return w;
}

BinaryWords gmp_kernel_from_digits(const char* digits, size_t n) {
    std::string values(digits, n);
    for (char& c : values) c = char(c - '0');
    return gmp_kernel_from_digit_values(reinterpret_cast<const unsigned char*>(values.data()),
                                        values.size());
}

std::string gmp_kernel_to_text(const BinaryWords& w) {
    if (w.empty()) return "0";
    // The conversion overwrites its input; 64 bits make at most 20 digits, and GMP asks for one
    // character more.
    BinaryWords copy(w);
    std::string s(20 * w.size() + 1, '\0');
    size_t n = mpn_get_str(reinterpret_cast<unsigned char*>(s.data()), 10, copy.data(),
                           mp_size_t(copy.size()));
    size_t lead = 0;
    while (lead + 1 < n && s[lead] == 0) ++lead;
    s.resize(n);
    s.erase(0, lead);
    for (char& c : s) c = char(c + '0');
    return s;
}

BinaryWords gmp_kernel_mul(const BinaryWords& a, const BinaryWords& b) {
    if (a.empty() || b.empty()) return {};
    BinaryWords r(a.size() + b.size(), 0);
    if (&a == &b || a == b) {
        mpn_sqr(r.data(), a.data(), mp_size_t(a.size()));
    } else {
        const BinaryWords& big = a.size() >= b.size() ? a : b;
        const BinaryWords& small = a.size() >= b.size() ? b : a;
        mpn_mul(r.data(), big.data(), mp_size_t(big.size()), small.data(), mp_size_t(small.size()));
    }
    binary_words_trim(r);
    return r;
}

void gmp_kernel_divmod(const BinaryWords& a, const BinaryWords& b, BinaryWords* quotient,
                       BinaryWords* remainder) {
    VOR_ASSERT(!b.empty());
    if (a.size() < b.size()) {
        if (quotient) quotient->clear();
        if (remainder) *remainder = a;
        return;
    }
    BinaryWords q(a.size() - b.size() + 1, 0), r(b.size(), 0);
    mpn_tdiv_qr(q.data(), r.data(), 0, a.data(), mp_size_t(a.size()), b.data(),
                mp_size_t(b.size()));
    binary_words_trim(q);
    binary_words_trim(r);
    if (quotient) *quotient = std::move(q);
    if (remainder) *remainder = std::move(r);
}

BinaryWords gmp_kernel_pow(const BinaryWords& base, uint64_t exponent) {
    mpz_t b;
    mpz_roinit_n(b, base.data(), mp_size_t(base.size()));
    // The power's limbs are given back even when copying them out fails.
    struct Power {
        mpz_t value;
        Power() { mpz_init(value); }
        ~Power() { mpz_clear(value); }
    } p;
    mpz_pow_ui(p.value, b, exponent);
    const mp_limb_t* limbs = mpz_limbs_read(p.value);
    return BinaryWords(limbs, limbs + mpz_size(p.value));
}
