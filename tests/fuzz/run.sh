#!/usr/bin/env bash
# Runs each fuzzing target for a set time, starting from the seed programs.
#
# usage: run.sh BUILD SECONDS JOBS [TARGET...]
# With no TARGET named, both run, one after the other.
# The corpus each target grows stays in BUILD/fuzz-corpus/ between runs. An input that finds a
# fault (crash, assertion, sanitizer report, leak) is moved to tests/fuzz/corpus/TARGET/, which
# the tests replay; the run fails when it finds any.
set -euo pipefail
build=$1
seconds=$2
jobs=$3
shift 3
targets=${*:-front atoms}
root=$(cd "$(dirname "$0")/../.." && pwd)

seeds=$build/fuzz-seeds
mkdir -p "$seeds"
cp "$root"/tests/programs/*.vor "$root"/examples/*.vor "$seeds"/

# A malloc that cannot succeed answers null, as the plain allocator's does, so that vor's own
# out-of-memory paths are the ones tested. (A failed new still ends the process under the
# sanitizers, which is why the fuzzing build caps the results of builtins.)
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}allocator_may_return_null=1
export UBSAN_OPTIONS=${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}print_stacktrace=1:halt_on_error=1

failed=0
for target in $targets; do
    work=$build/fuzz-corpus/$target
    artifacts=$build/fuzz-artifacts/$target
    kept=$root/tests/fuzz/corpus/$target
    mkdir -p "$work" "$artifacts" "$kept"
    rm -f "$artifacts"/*
    echo "== fuzz_$target: $seconds s on $jobs job(s)"
    "$build/tests/fuzz/fuzz_$target" "$work" "$seeds" -fork="$jobs" -ignore_crashes=1 \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=2048 \
        -artifact_prefix="$artifacts/" >"$build/fuzz-$target.log" 2>&1 || true
    grep -E '^#[0-9]+' "$build/fuzz-$target.log" | tail -1 || true
    echo "corpus: $(ls "$work" | wc -l) inputs"
    # Inputs that only ran long or grew large are no faults; they stay in the build folder.
    slow=$(find "$artifacts" -name 'timeout-*' -o -name 'oom-*' -o -name 'slow-unit-*' | wc -l)
    [ "$slow" = 0 ] || echo "$slow slow or large input(s) in $artifacts"
    found=$(find "$artifacts" -name 'crash-*' -o -name 'leak-*' | wc -l)
    if [ "$found" != 0 ]; then
        find "$artifacts" \( -name 'crash-*' -o -name 'leak-*' \) -exec mv {} "$kept"/ \;
        echo "fuzz_$target found $found fault(s), kept in $kept (log: $build/fuzz-$target.log)"
        failed=1
    fi
done
exit $failed
