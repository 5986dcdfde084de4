#!/bin/sh
# Runs one program case against vor and compares its outcome byte for byte.
#
# usage: run_case.sh VOR DIR NAME [EXPECTED]
# The case NAME in DIR is made of these files (only NAME.status must exist); all but
# the program are read from EXPECTED when it is given:
#   NAME.vor     the program; it runs as "vor NAME.vor args..." from a fresh folder
#   NAME.program the name of another program of DIR to run instead (without ".vor"), so
#                that one program can be run by several cases
#   NAME.args    its arguments, one per line
#   NAME.cmd     instead of the two above, the whole command line after vor, one word
#                per line (an empty file means no word at all)
#   NAME.setup   shell commands run in the fresh folder before the program, to lay out
#                the files it works on
#   NAME.env     variables set for the run, one NAME=value per line
#   NAME.status  the exact exit status
#   NAME.stdout  the exact standard output (empty when absent)
#   NAME.stderr  the exact standard error (empty when absent)
#   NAME.log     the lines the run appends to /tmp/tavo.log (not compared when absent)
vor=$1
dir=$2
name=$3
expect=${4:-$dir}
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

if [ -f "$expect/$name.setup" ]; then
    (cd "$work" && sh "$expect/$name.setup") || exit 1
fi
program=$name
[ -f "$expect/$name.program" ] && program=$(cat "$expect/$name.program")

set --
if [ -f "$expect/$name.cmd" ]; then
    while IFS= read -r word || [ -n "$word" ]; do set -- "$@" "$word"; done <"$expect/$name.cmd"
else
    cp "$dir/$program.vor" "$work/$program.vor" || exit 1
    set -- "$program.vor"
    if [ -f "$expect/$name.args" ]; then
        while IFS= read -r word || [ -n "$word" ]; do set -- "$@" "$word"; done <"$expect/$name.args"
    fi
fi

log=/tmp/tavo.log
log_before=$(wc -c <"$log" 2>/dev/null || echo 0)
(
    cd "$work" || exit 1
    if [ -f "$expect/$name.env" ]; then
        while IFS= read -r setting || [ -n "$setting" ]; do export "$setting"; done <"$expect/$name.env"
    fi
    exec "$vor" "$@" >"$work/stdout" 2>"$work/stderr"
)
status=$?

failed=0
expected_status=$(cat "$expect/$name.status")
if [ "$status" != "$expected_status" ]; then
    echo "exit status: expected $expected_status, got $status"
    failed=1
fi
for stream in stdout stderr; do
    expected="$expect/$name.$stream"
    [ -f "$expected" ] || expected=/dev/null
    if ! cmp -s "$expected" "$work/$stream"; then
        echo "$stream differs (expected, then got):"
        od -c "$expected" | head -40
        od -c "$work/$stream" | head -40
        failed=1
    fi
done
if [ -f "$expect/$name.log" ]; then
    tail -c +"$((log_before + 1))" "$log" >"$work/log" 2>/dev/null
    if ! cmp -s "$expect/$name.log" "$work/log"; then
        echo "log lines differ (expected, then got):"
        cat "$expect/$name.log"
        cat "$work/log"
        failed=1
    fi
fi
exit $failed
