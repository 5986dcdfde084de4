#!/usr/bin/env bash
# Runs the benchmark programs: steps, instructions per step, time and peak memory.
#
# Builds vor with its step counter in build-bench/ (or the folder named by
# BUILD), then for each program in bench/programs/ checks its exit status
# against the .status file beside it and prints the step count, the wall time
# and the peak resident size of the full-size run. Instructions are counted by
# cachegrind (no hardware counters here) on the smaller size given in the
# .small file, and divided by that run's own step count. The factorial is also
# timed against python3 doing the same product. bench/bignum.sh times vor against
# python3 on long numbers, without the step counter.
#
# Usage: bench/run.sh [program...]   (default: nfib loop queens fact)
# Environment: BUILD (build-bench), JOBS (6), NO_VALGRIND=1 to skip counting,
# PYTHON (the real python3 binary, found by default).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build-bench}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. bench/common.sh
bench_build_vor "$BUILD" -DVOR_STEP_COUNT=ON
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

# The same product in python3 (bench/bignum.sh times the two side by side).
if [[ " ${programs[*]} " == *" fact "* ]]; then
    PYTHON=$(bench_python)
    set +e
    /usr/bin/time -f "%e %M" -o "$tmp/time" "$PYTHON" bench/programs/fact.py
    status=$?
    set -e
    read -r secs kb < <(tail -n 1 "$tmp/time")
    printf '%-8s %-6s %12s %9s %9s   %s\n' python3 "$status" "-" "$secs" "$kb" "$PYTHON"
fi
