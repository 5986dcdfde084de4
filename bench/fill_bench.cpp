// Times a program that fills a raw value byte by byte and reads it back, at doubling sizes.
//
// The fill writes byte i with rell into a buffer that only the loop holds, so every write is
// made in place and the whole run is linear in the size: doubling the size should roughly
// double the time. Usage: bench_fill [bytes], one MiB by default; the run is repeated at twice
// that size.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "front/definer.h"
#include "front/prelude.h"
#include "front/run.h"
#include "builtins/table.h"
#include "numbers/integer.h"
#include "term/tables.h"

namespace {

// The program: a buffer of n bytes made by repetition, filled with i mod 256 at each index i,
// then the sum of its bytes read back with relh.
std::string fill_program(long n) {
    return "x\\sum(fill(cape[a]*" + std::to_string(n) +
           ",0),0,0),\n"
           "fill\\b\\i\\(i=rank(b))(y\\b)(y\\fill(rell(b,i,i%256),i+1))0,\n"
           "sum\\b\\i\\s\\(i=rank(b))(y\\s)(y\\sum(b,i+1,s+relh(b,i)))0,\n";
}

// The sum of i mod 256 over 0 <= i < n.
long expected_sum(long n) {
    long full = n / 256, rest = n % 256;
    return full * (255 * 256 / 2) + rest * (rest - 1) / 2;
}

// Runs the program for n bytes; answers its time in seconds, or a negative time when its
// result is wrong.
double run(long n) {
    auto start = std::chrono::steady_clock::now();
    install_prelude();
    Report report = define_program(fill_program(n));
    if (report.status == "check") report = run_program(0);
    double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    bool ok = report.status == "check" && term_to_int(definition_main_term()) == expected_sum(n);
    return ok ? elapsed : -1;
}

}  // namespace

int main(int argc, char** argv) {
    builtins_install();
    long n = argc > 1 ? std::atol(argv[1]) : 1L << 20;
    double times[2];
    for (int k = 0; k < 2; ++k) {
        long size = n << k;
        times[k] = run(size);
        if (times[k] < 0) {
            std::printf("fill %ld bytes: unexpected result\n", size);
            return 1;
        }
        std::printf("fill and read back %ld bytes: %.3f s, %.1f ns/byte\n", size, times[k],
                    times[k] * 1e9 / double(size));
    }
    std::printf("twice the size: %.2f times the time\n", times[1] / times[0]);
    return 0;
}
