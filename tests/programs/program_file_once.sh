#!/bin/sh
# Runs vor on program files that can be read only once: a FIFO, and a pipe named by
# /dev/stdin. Fault pinned: vor opened the file to see that it could be read, closed it,
# which threw the writer's text away, and waited on a second opening for ever.
#
# usage: program_file_once.sh VOR
vor=$1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failed=0

# 10: seconds a run may take before it counts as hung. The writer comes once vor waits in its
# first opening of the FIFO (a second is ample), so that closing that opening loses the text.
mkfifo prog.fifo || exit 1
timeout 10 "$vor" prog.fifo >stdout 2>stderr &
runner=$!
sleep 1
timeout 10 sh -c "printf 'x\\\\42' >prog.fifo"
wait $runner
status=$?
if [ "$status" != 42 ] || [ -s stdout ] || [ -s stderr ]; then
    echo "FIFO: status $status, expected 42; standard output, then standard error:"
    cat stdout stderr
    failed=1
fi

printf 'x\\43' | timeout 10 "$vor" /dev/stdin >stdout 2>stderr
status=$?
if [ "$status" != 43 ] || [ -s stdout ] || [ -s stderr ]; then
    echo "/dev/stdin: status $status, expected 43; standard output, then standard error:"
    cat stdout stderr
    failed=1
fi
exit $failed
