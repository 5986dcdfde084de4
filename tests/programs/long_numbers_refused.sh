#!/bin/sh
# Runs vor in a small address space on numbers whose answers cannot be held there and must
# answer Z before anything is allocated, beside answers that must still be computed there:
# - in 1 GB, a power of 422 million digits refused and 7^1000000 computed;
# - in 100 MB, the square of an exact number of six million digits, a bit set four billion
#   places up and 2^400000000 refused, and the product of the same number by two computed.
#
# usage: long_numbers_refused.sh VOR
vor=$1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
failed=0

# Runs one case: the address-space limit in KB, the program text, the expected status and the
# expected standard output; standard error must stay empty.
case_under_limit() {
    printf "$2" >"$work/case.vor"
    (ulimit -v "$1" && exec "$vor" "$work/case.vor" >"$work/stdout" 2>"$work/stderr")
    status=$?
    if [ "$status" != "$3" ] || [ "$(cat "$work/stdout")" != "$(printf "$4")" ] ||
        [ -s "$work/stderr" ]; then
        echo "$2: status $status, expected $3; standard output, then standard error:"
        head -c 400 "$work/stdout"
        head -c 400 "$work/stderr"
        failed=1
    fi
}

# 201: 7^1000000 mod 1000003 is 816329, whose low byte is 201.
case_under_limit 1000000 'x\\0*puts(lisp(7^500000000))+(7^1000000)%%1000003\n' 201 '[Z]'
# 251: 2^10000001 as an exact atom is "00" and the 6,020,601 digits of 2^20000002, whose count
# and the two marks make 6,020,603, which is 251 modulo 256.
case_under_limit 100000 'x\\0*puts(lisp(aa*aa))+0*puts(lisp(cork(1,4000000000,K)))+0*puts(lisp(004^400000000))+rank(lisp(aa*004))%%256,\naa\\004^10000000,\n' \
    251 '[Z]\n[Z]\n[Z]'
exit $failed
