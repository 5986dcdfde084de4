#!/bin/sh
# Runs vor in an address space of 1 GB on a power of 422 million digits, which cannot be held
# there and must answer Z before anything is allocated, and on a power of 845,000 digits, which
# must still be computed there.
#
# usage: long_power_refused.sh VOR
vor=$1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
printf 'x\\0*puts(lisp(7^500000000))+(7^1000000)%%1000003\n' >"$work/power.vor"
(ulimit -v 1000000 && exec "$vor" "$work/power.vor" >"$work/stdout" 2>"$work/stderr")
status=$?
# 201: 7^1000000 mod 1000003 is 816329, whose low byte is 201.
if [ "$status" != 201 ] || [ "$(cat "$work/stdout")" != "[Z]" ] || [ -s "$work/stderr" ]; then
    echo "status $status, expected 201; standard output, then standard error:"
    head -c 400 "$work/stdout"
    head -c 400 "$work/stderr"
    exit 1
fi
