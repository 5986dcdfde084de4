#!/bin/sh
# Runs vor in an address space of 1 GB on a program file that never ends and on a program text
# of 13 million applications, which is too large to parse there: each run must end with the one
# out-of-memory line on standard error, nothing on standard output, and the failure status.
#
# usage: out_of_memory.sh VOR
vor=$1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
yes 'x ' | head -c 26000000 | tr -d '\n' >"$work/large.vor"
printf 'vor: out of memory\n' >"$work/expected"

failed=0
for program in /dev/zero "$work/large.vor"; do
    (ulimit -v 1000000 && exec "$vor" "$program" >"$work/stdout" 2>"$work/stderr")
    status=$?
    if [ "$status" != 128 ] || [ -s "$work/stdout" ] || ! cmp -s "$work/expected" "$work/stderr"; then
        echo "$program: status $status, expected 128; standard output, then standard error:"
        head -c 400 "$work/stdout"
        head -c 400 "$work/stderr"
        failed=1
    fi
done
exit $failed
