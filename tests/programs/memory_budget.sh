#!/bin/sh
# Checks vor's memory budget from outside: a block larger than three quarters of the machine's
# physical memory is refused although the machine could promise it, and a command that the
# program runs keeps the data-size limit vor was started with, not vor's budget.
#
# Fault pinned: nothing but the address-space and data limits bounded vor, so on a machine
# without them a program could take all of its memory.
#
# usage: memory_budget.sh VOR [sanitized]
# A sanitized vor cannot start under a data limit, so it is run under the limit it is given.
vor=$1
limits="$(ulimit -d) 3000000"
[ "$2" = sanitized ] && limits=$(ulimit -d)
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

failed=0
# A block of four fifths of the physical memory is never touched, so asking costs nothing.
kb=$(sed -n 's/^MemTotal: *\([0-9]*\) kB$/\1/p' /proc/meminfo)
printf 'x\\(malloc(%s)=0) 0 1' "$((kb / 5 * 4 * 1024))" >block.vor
"$vor" block.vor
status=$?
if [ "$status" != 0 ]; then
    echo "malloc of four fifths of $kb kB: status $status, expected 0 (refused)"
    failed=1
fi

printf '%s' 'x\system(cape([ulimit -d >limit.txt]))' >limit.vor
for limit in $limits; do
    (ulimit -d "$limit" && exec "$vor" limit.vor)
    status=$?
    if [ "$status" != 0 ] || [ "$(cat limit.txt)" != "$limit" ]; then
        echo "ulimit -d $limit: status $status; the command saw $(cat limit.txt)"
        failed=1
    fi
done
exit $failed
