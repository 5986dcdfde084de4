#!/bin/sh
# Runs vor under an address-space limit and under a data-size limit of 1 GB on a program file
# that never ends, on program texts too large to parse there (13 million applications, and a
# chain of 10 million additions) and on a runaway recursion: each run must end with the one
# out-of-memory line on standard error, nothing on standard output, and the failure status.
# Then a program that writes to standard output and to a file of its own before it runs out:
# both must hold what it wrote (the file used to be left empty).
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

# The conditional takes its branches evaluated, so down never stops either.
printf '%s\n\n%s\n\n%s\n\n%s\n' \
    'x\then(puts([on stdout]))(then((f\fwrite(cape([log line[p]]),1,9,f))(fopen(cape([log.txt]),cape([w]))))(down(3))),' \
    'down\n\if(n<1,0,down(n-1)),' 'if\c\a\b\c a b,' 'then\a\b\b,' >"$work/kept.vor"
printf '[on stdout]\n' >"$work/expected_stdout"
printf 'log line\n' >"$work/expected_log"
for limit in -v -d; do
    rm -f "$work/log.txt"
    (cd "$work" && ulimit $limit 300000 && exec "$vor" kept.vor >stdout 2>stderr)
    status=$?
    if [ "$status" != 128 ] || ! cmp -s "$work/expected_stdout" "$work/stdout" ||
        ! cmp -s "$work/expected" "$work/stderr" || ! cmp -s "$work/expected_log" "$work/log.txt"; then
        echo "ulimit $limit, streams kept: status $status, expected 128; standard output, standard error, log.txt:"
        head -c 400 "$work/stdout"
        head -c 400 "$work/stderr"
        head -c 400 "$work/log.txt"
        failed=1
    fi
done
exit $failed
