#!/bin/sh
# Runs the program blocks of README.md and compares each transcript byte for byte.
#
# usage: readme_blocks.sh VOR README EXAMPLES [sanitized]
# The README marks its runnable blocks by their fence's info string:
#   ```vor      a program; the block that follows it must be a ```console block, or
#               another ```vor block
#   ```console  a transcript: each line that begins with "$ " is a command, and the
#               lines after it, up to the next command or the end of the block, are
#               exactly what it writes (standard output and standard error together)
#   ```console plain
#               a transcript whose outcome the sanitizers change (vor under a memory
#               limit, which their own start-up cannot meet, or ended by a signal,
#               which they catch): skipped when the fourth argument says that vor was
#               built with them
# A transcript after a program block writes the program to the file that its first
# command names (the first word ending in ".vor"). Program blocks in a row before one
# transcript (a server and its client, say) go to the ".vor" files of its first command
# in the order it names them. Every transcript runs with sh in a fresh folder holding
# build/vor (the interpreter under test), examples/ (the repository's examples) and
# those programs, so each command reads as a user types it at the top of the
# repository. Blocks with any other info string are not run.
vor=$1
readme=$2
examples=$3
sanitized=$4
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

# Cut the README into numbered cases: case.N.vor (the program, when there is one),
# and case.N.cmd.M with case.N.out.M for each command of the transcript.
awk -v dir="$work" -v sanitized="$sanitized" '
    function fail(text) { printf "README.md:%d: %s\n", NR, text; bad = 1; exit 1 }
    /^```/ {
        if (!inside) {
            inside = 1
            kind = substr($0, 4)
            if (kind == "vor") {
                if (!pending) { ++cases; programs = 0; commands = 0 }
                pending = 1; ++programs
            } else if (kind == "console" || kind == "console plain") {
                if (!pending) { ++cases; commands = 0 }
                pending = 0
                if (kind == "console plain" && sanitized == "sanitized") kind = "skipped"
                else kind = "console"
            } else if (pending) {
                fail("a program block must be followed by a console block")
            }
            next
        }
        inside = 0
        if (kind == "console" && commands == 0) fail("a console block without a command")
        if (kind == "skipped") { printf "" > (dir "/case." cases ".skip") }
        next
    }
    inside && kind == "vor" { print > (dir "/case." cases ".vor." programs); next }
    inside && kind == "console" {
        if (substr($0, 1, 2) == "$ ") {
            ++commands
            print substr($0, 3) > (dir "/case." cases ".cmd." commands)
            printf "" > (dir "/case." cases ".out." commands)
        } else if (commands == 0) {
            fail("a console block must begin with a command")
        } else {
            print > (dir "/case." cases ".out." commands)
        }
    }
    END {
        if (bad) exit 1
        if (pending) { print "README.md: the last program block has no console block"; exit 1 }
        print cases > (dir "/cases")
    }
' "$readme" || exit 1

cases=$(cat "$work/cases")
[ "$cases" -gt 0 ] || { echo "README.md holds no program block"; exit 1; }
failed=0
n=1
while [ "$n" -le "$cases" ]; do
    folder="$work/run.$n"
    mkdir -p "$folder/build"
    ln -s "$vor" "$folder/build/vor"
    ln -s "$examples" "$folder/examples"
    if [ -f "$work/case.$n.skip" ]; then
        n=$((n + 1))
        continue
    fi
    p=1
    while [ -f "$work/case.$n.vor.$p" ]; do
        name=$(tr ' ;|<>' '\n\n\n\n\n' <"$work/case.$n.cmd.1" | grep '\.vor$' | sed -n "${p}p")
        if [ -z "$name" ]; then
            echo "case $n: its first command names no .vor file for program block $p"
            failed=1
        else
            # The block's last line ends with the newline that the fence line stands on;
            # a program file ends without one, as in examples/.
            printf '%s' "$(cat "$work/case.$n.vor.$p")" >"$folder/$name"
        fi
        p=$((p + 1))
    done
    m=1
    while [ -f "$work/case.$n.cmd.$m" ]; do
        command=$(cat "$work/case.$n.cmd.$m")
        (cd "$folder" && sh -c "$command") >"$work/got" 2>&1
        if ! cmp -s "$work/case.$n.out.$m" "$work/got"; then
            echo "case $n, \$ $command: output differs (expected, then got):"
            od -c "$work/case.$n.out.$m" | head -40
            od -c "$work/got" | head -40
            failed=1
        fi
        m=$((m + 1))
    done
    n=$((n + 1))
done
exit $failed
