# Shared by the benchmark scripts, which source it from the top of the source tree.

# Builds vor in the folder $1 with the further cmake options given; prints the log only when
# the build fails.
bench_build_vor() {
    local build=$1 log
    shift
    log=$(mktemp)
    if ! { cmake -S . -B "$build" "$@" ${CMAKE_FLAGS:-} &&
        cmake --build "$build" -j "${JOBS:-6}" --target vor; } >"$log" 2>&1; then
        cat "$log"
        rm -f "$log"
        exit 1
    fi
    rm -f "$log"
}

# The python3 to compare with, started directly: a version manager's shim costs more to start
# than the small computations. PYTHON overrides it.
bench_python() {
    if [ -n "${PYTHON:-}" ]; then
        echo "$PYTHON"
    elif [ -x /usr/bin/python3 ]; then
        echo /usr/bin/python3
    else
        python3 -c 'import sys; print(sys.executable)'
    fi
}
