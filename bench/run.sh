#!/usr/bin/env bash
# Runs the benchmark programs: steps, instructions per step, time and peak memory.
#
# Builds vor with its step counter in build-bench/ (or the folder named by
# BUILD), then for each program in bench/programs/ checks its exit status
# against the .status file beside it and prints the step count, the wall time
# and the peak resident size of the full-size run. Instructions are counted by
# cachegrind (no hardware counters here) on the smaller size given in the
# .small file, and divided by that run's own step count. The factorial is also
# timed against python3 doing the same product.
#
# Usage: bench/run.sh [program...]   (default: every program)
# Environment: BUILD (build-bench), JOBS (6), NO_VALGRIND=1 to skip counting,
# PYTHON (the real python3 binary, found by default).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build-bench}
JOBS=${JOBS:-6}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if ! { cmake -S . -B "$BUILD" -DVOR_STEP_COUNT=ON ${CMAKE_FLAGS:-} &&
    cmake --build "$BUILD" -j "$JOBS" --target vor; } >"$tmp/build.log" 2>&1; then
    cat "$tmp/build.log"
    exit 1
fi
VOR="$BUILD/vor"

# Runs vor on a program file; sets status, steps, secs and kb.
run_timed() {
    set +e
    /usr/bin/time -f "%e %M" -o "$tmp/time" "$VOR" "$1" >/dev/null 2>"$tmp/err"
    status=$?
    set -e
    steps=$(sed -n 's/^vor-steps //p' "$tmp/err")
    # time writes a line of its own first when the status is not 0.
    read -r secs kb < <(tail -n 1 "$tmp/time")
}

# Counts the instructions of one run; sets instr and small_steps.
run_counted() {
    valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file=/dev/null \
        "$VOR" "$1" >/dev/null 2>"$tmp/vg" || true
    instr=$(sed -n 's/.*I *refs: *//p' "$tmp/vg" | tr -d ',')
    small_steps=$(sed -n 's/^vor-steps //p' "$tmp/vg")
}

programs=("$@")
[ ${#programs[@]} -eq 0 ] && programs=(nfib loop queens fact)
printf '%-8s %-6s %12s %9s %9s   %s\n' program status steps seconds peak_KB "instructions/step (smaller size)"
for p in "${programs[@]}"; do
    file=bench/programs/$p.vor
    expected=$(cat bench/programs/$p.status)
    run_timed "$file"
    mark=$([ "$status" = "$expected" ] && echo "$status" || echo "$status!=$expected")
    per_step="-"
    if [ -z "${NO_VALGRIND:-}" ] && [ -f bench/programs/$p.small ]; then
        # The .small file holds the sed expression that shrinks the program.
        sed -f bench/programs/$p.small "$file" >"$tmp/$p.vor"
        run_counted "$tmp/$p.vor"
        per_step=$(awk -v i="$instr" -v s="$small_steps" 'BEGIN { printf "%.1f (%.0f steps, %.0f instructions)", i / s, s, i }')
    fi
    printf '%-8s %-6s %12s %9s %9s   %s\n' "$p" "$mark" "$steps" "$secs" "$kb" "$per_step"
done

# The same product in python3, started directly: a version manager's shim
# costs more to start than the computation.
if [[ " ${programs[*]} " == *" fact "* ]]; then
    PYTHON=${PYTHON:-$( [ -x /usr/bin/python3 ] && echo /usr/bin/python3 || python3 -c 'import sys;print(sys.executable)')}
    cat >"$tmp/fact.py" <<'EOF'
n, a = 5000, 1
while not n < 2: n, a = n - 1, a * n
print(a % 1000003)
EOF
    /usr/bin/time -f "%e %M" -o "$tmp/time" "$PYTHON" "$tmp/fact.py" >"$tmp/out"
    read -r secs kb <"$tmp/time"
    printf '%-8s %-6s %12s %9s %9s   %s\n' python3 "$(cat "$tmp/out")" "-" "$secs" "$kb" "$PYTHON"
fi
