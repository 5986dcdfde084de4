#!/bin/sh
# Runs vor under an address-space limit and under a data-size limit of 1 GB on a program file
# that never ends, on program texts too large to parse there (13 million applications, and a
# chain of 10 million additions) and on a runaway recursion: each run must end with the one
# out-of-memory line on standard error, nothing on standard output, and the failure status.
#
# usage: out_of_memory.sh VOR
vor=$1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
yes 'x ' | head -c 26000000 | tr -d '\n' >"$work/large.vor"
{ printf 'x\\0'; yes '+1' | head -c 30000000 | tr -d '\n'; } >"$work/chain.vor"
# The conditional takes its branches evaluated, so the recursion never stops.
printf '%s\n\n%s\n\n%s\n' 'x\go(0),' 'if\c\a\b\c a b,' 'go\n\if(n<0)(0)(1+go(n+1)),' \
    >"$work/recursion.vor"
printf 'vor: out of memory\n' >"$work/expected"

failed=0
for limit in -v -d; do
    for program in /dev/zero "$work/large.vor" "$work/chain.vor" "$work/recursion.vor"; do
        (ulimit $limit 1000000 && exec "$vor" "$program" >"$work/stdout" 2>"$work/stderr")
        status=$?
        if [ "$status" != 128 ] || [ -s "$work/stdout" ] || ! cmp -s "$work/expected" "$work/stderr"; then
            echo "ulimit $limit, $program: status $status, expected 128; standard output, then standard error:"
            head -c 400 "$work/stdout"
            head -c 400 "$work/stderr"
            failed=1
        fi
    done
done
exit $failed
