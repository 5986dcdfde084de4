// Times a counting loop written as program text, from the prelude to the
// result, and reports its peak memory.
//
// The loop is the one of a typical program: a global of one parameter that
// tests its argument with "=" and calls itself with "-". Usage:
// bench_loop [iterations], one million by default.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "front/definer.h"
#include "front/prelude.h"
#include "builtins/table.h"
#include "front/run.h"
#include "numbers/integer.h"
#include "term/tables.h"

int main(int argc, char** argv) {
    builtins_install();
    long iterations = argc > 1 ? std::atol(argv[1]) : 1000000;
    std::string text =
        "x\\loop(" + std::to_string(iterations) + "),\nloop\\n\\(n=0)(y\\0)(y\\loop(n-1))0,\n";
    auto start = std::chrono::steady_clock::now();
    install_prelude();
    Report report = define_program(text);
    if (report.status == "check") report = run_program(0);
    double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    bool ok = report.status == "check" && term_to_int(definition_main_term()) == 0;
    std::printf("loop %ld: %.3f s, %.1f ns/iteration, peak resident %ld KiB, %s\n", iterations,
                elapsed, elapsed * 1e9 / double(iterations), usage.ru_maxrss,
                ok ? "result 0" : "unexpected result");
    return ok ? 0 : 1;
}
