#!/usr/bin/env bash
# Times vor against python3 on long numbers: squares, a power of two, one high bit set and the
# digits of a long number written out, beside the programs that must not get slower.
#
# Builds vor in build-bignum/ (or the folder named by BUILD), without the step counter, then
# runs each program of bench/programs/ and its python3 twin (NAME.py) RUNS times, in turn.
# Every run must end with the status of NAME.status, and vor and python3 must write the same
# bytes. It prints the median wall time of each, whole process start-up included, the ratio
# vor/python3 and the goal for that ratio (NAME.goal). A run longer than LIMIT seconds is
# stopped and shown as >LIMIT. The status is 1 when a run gave a wrong answer.
#
# Usage: bench/bignum.sh [program...]   (default: every program below)
# Environment: BUILD (build-bignum), JOBS (6), RUNS (5), LIMIT (120), CMAKE_FLAGS,
# PYTHON (the real python3 binary, found by default).
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/common.sh
BUILD=${BUILD:-build-bignum}
bench_build_vor "$BUILD" -DVOR_STEP_COUNT=OFF
PYTHON=$(bench_python)

programs=("$@")
[ ${#programs[@]} -eq 0 ] &&
    programs=(square_85k square_845k power_2 cork_bit print_3 fact power_1000 nfib loop queens)
echo "vor $(git rev-parse --short HEAD 2>/dev/null || echo '?'), $("$PYTHON" --version 2>&1)," \
    "median of ${RUNS:-5} runs, seconds"
exec "$PYTHON" bench/pairs.py "$BUILD/vor" "$PYTHON" "${RUNS:-5}" "${LIMIT:-120}" "${programs[@]}"
