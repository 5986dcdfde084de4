#!/bin/sh
# Runs vor in an address space of 100 MB on exact numbers whose answers cannot be written out
# there and must answer Z before anything is allocated: the square of an exact number of six
# million digits, a bit set four billion places up, and 2^400000000. The product of the same
# number by two must still be computed there.
#
# usage: long_exact_refused.sh VOR
vor=$1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
printf 'x\\0*puts(lisp(aa*aa))+0*puts(lisp(cork(1,4000000000,K)))+0*puts(lisp(004^400000000))+rank(lisp(aa*004))%%256,\naa\\004^10000000,\n' >"$work/exact.vor"
(ulimit -v 100000 && exec "$vor" "$work/exact.vor" >"$work/stdout" 2>"$work/stderr")
status=$?
# 251: 2^10000001 as an exact atom is "00" and the 6,020,601 digits of 2^20000002, whose count
# and the two marks make 6,020,603, which is 251 modulo 256.
if [ "$status" != 251 ] || [ "$(cat "$work/stdout")" != "$(printf '[Z]\n[Z]\n[Z]')" ] ||
    [ -s "$work/stderr" ]; then
    echo "status $status, expected 251; standard output, then standard error:"
    head -c 400 "$work/stdout"
    head -c 400 "$work/stderr"
    exit 1
fi
