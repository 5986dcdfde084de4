// Times the step loop on a counting tail loop and reports its peak memory.
//
// The loop is count a = (same a 0) [done] (count (dash a 1)), built by hand
// over the prelude. It runs in constant space, so the peak resident size after
// ten million steps must equal the one after one million.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/registry.h"
#include "engine/step.h"
#include "front/prelude.h"
#include "builtins/table.h"
#include "term/tables.h"

namespace {

TermRef atom(const char* text) {
    return termref_from_text(text);
}
TermRef app(TermRef f, TermRef a) {
    return term_new_pair(std::move(f), std::move(a));
}
TermRef lambda(const char* var, TermRef body) {
    return app(app(atom("\\"), atom(var)), std::move(body));
}

long peak_kilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void define_program() {
    install_prelude();
    // The definer gives each builtin a lambda of its arity over "Z"; only two are needed here.
    for (const char* name : {"same", "dash"})
        definitions()[name] = lambda("a", lambda("b", atom("Z")));
    TermRef test = app(app(atom("same"), atom("a")), atom("0"));
    TermRef again = app(atom("count"), app(app(atom("dash"), atom("a")), atom("1")));
    definitions()["count"] =
        lambda("a", app(app(std::move(test), atom("[done]")), std::move(again)));
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    builtins_install();
    define_program();
    const long steps = 10000000;
    TermRef state = app(atom("I"), app(atom("count"), atom("1000000000000")));
    long peak_at_million = 0;
    auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < steps; ++i) {
        state = reduce_step(std::move(state));
        if (i == 1000000) peak_at_million = peak_kilobytes();
    }
    double elapsed = seconds_since(start);
    std::printf("reduce_step x %ld: %.3f s, %.1f ns/step\n", steps, elapsed,
                elapsed * 1e9 / double(steps));
    std::printf("peak resident: %ld KiB after 1e6 steps, %ld KiB after 1e7 steps\n",
                peak_at_million, peak_kilobytes());
    state = TermRef();

    const char* iterations = "1000000";
    start = std::chrono::steady_clock::now();
    TermRef value = evaluate(app(atom("count"), atom(iterations)));
    elapsed = seconds_since(start);
    std::printf("evaluate count %s: %.3f s -> %s\n", iterations, elapsed,
                term_atom_text(value).c_str());
    std::printf("peak resident at the end: %ld KiB\n", peak_kilobytes());
    return term_atom_text(value) == "[done]" ? 0 : 1;
}
