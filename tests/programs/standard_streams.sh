#!/bin/sh
# Runs vor with standard streams that are closed, full or read by a reader that goes away, and
# checks the exit status, standard error and the file the program writes, exactly.
#
# Faults pinned: a standard descriptor closed at start was handed to the program's fopen, so
# vor's report or the program's output landed in the user's file; a program named as
# /dev/stdin with standard input closed was read from what vor held there; and output lost on
# a full device was reported as success, also when the failed write left nothing in the
# buffer.
#
# usage: standard_streams.sh VOR
vor=$1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

# The programs: each name is a file NAME.vor.
printf '%s' 'x\(f\fwrite(cape([data]),1,4,f)*0+fflush(f)+[a])(fopen(cape([out.txt]),cape([w])))' >report.vor
printf '%s' 'x\(f\fwrite(cape([data]),1,4,f)*0+fflush(f)*0+puts([text])*0)(fopen(cape([out.txt]),cape([w])))' >puts.vor
# 3 when the file's descriptor is none of the standard three, else 0.
printf '%s' 'x\(fileno(fopen(cape([out.txt]),cape([w])))>3) 3 0' >fileno.vor
printf '%s' 'x\getchar' >getchar.vor
# 7 when /dev/stdout does not open, else 3 once the bytes are handed to the stream.
printf '%s' 'x\(f\(f=0) 7 (fwrite(cape([data]),1,4,f)*0+3))(fopen(cape([/dev/stdout]),cape([w])))' >reopen.vor
printf '%s' 'x\0*puts([hi])*puts([there])' >two_lines.vor
printf '%s\n\n%s\n' 'x\go(100000)+5,' 'go\n\(n<1) 0 (puts([line])*0+go(n-1)),' >many_lines.vor
printf '%s' 'x\(f\fwrite(cape([data]),1,4,f)*0+7)(fopen(cape([/dev/full]),cape([w])))' >open_full.vor
printf '%s' 'x\0*puts([hi])*exit(3)' >exit_full.vor
printf '%s' 'x\0*puts([hi])+[a]' >report_full.vor
# Blocks larger than a stream's buffer, which glibc writes past the buffer; each frees its block.
block() {
    printf '%s\n\n%s\n' "x\\(b\\$1)(malloc(10000))," 'then\first\second\second,'
}
block 'then(fwrite(memset(b,120,10000),1,10000,stdout))(then(free(b))(3))' >block.vor
full='fopen(cape([/dev/full]),cape([w]))'
block "(f\\then(fwrite(memset(b,120,10000),1,10000,f))(then(free(b))(4)))($full)" >block_open_full.vor
block "(f\\then(fwrite(memset(b,120,10000),1,10000,f))(then(fclose(f))(then(free(b))(4))))($full)" >block_closed_full.vor
printf '%s' 'x\perror(cape([p]))*0+5' >perror.vor
printf '%s' 'x\(f\fwrite(cape([data]),1,4,f)*0+puts([hi])*0+2)(fopen(cape([out.txt]),cape([w])))' >both.vor

bad_descriptor='vor: write error: Bad file descriptor'
no_space='vor: write error: No space left on device'
failed=0
# check NAME REDIRECTIONS STATUS STDERR OUT: runs NAME.vor with the redirections; STDERR is the
# exact standard error ("-" when not compared: a report), OUT what out.txt must hold ("-" when
# the program makes no such file).
check() {
    rm -f out.txt
    eval "\"\$vor\" $1.vor $2" 2>stderr
    status=$?
    if [ "$status" != "$3" ]; then
        echo "$1 $2: status $status, expected $3"
        failed=1
    fi
    if [ "$4" != - ] && [ "$(cat stderr)" != "$4" ]; then
        echo "$1 $2: standard error differs:"
        head -c 400 stderr
        failed=1
    fi
    if [ "$5" != - ] && [ "$(cat out.txt 2>/dev/null)" != "$5" ]; then
        echo "$1 $2: out.txt holds:"
        od -c out.txt | head -5
        failed=1
    fi
}

# A closed standard descriptor is never the program's file, and the stream stays closed.
check report '2>&-' 128 '' data
check puts '>&-' 128 "$bad_descriptor" data
check fileno '<&- >&- 2>&-' 3 - -
check getchar '<&-' 255 '' -
# What vor holds there opens by name, as an empty file that takes no bytes.
check reopen '>&-' 128 'vor: write error: Operation not permitted' -
# A program named through a closed standard descriptor is a file that cannot be read: what vor
# holds there is its own, not the empty program it used to read. /dev/null named itself is
# still the empty program, which the checker reports.
for case in '/dev/stdin:<&-' '/dev/fd/0:<&-' '/proc/self/fd/0:<&-' '/dev/stdout:>&-' \
    '/dev/stderr:2>&-'; do
    name=${case%%:*}
    redirection=${case#*:}
    eval "\"\$vor\" $name $redirection" >stdout 2>stderr
    status=$?
    expected_out='Error.'
    expected_err=$(printf ' Type: Start\n Name: "%s"\nCould not read program file.\n\\/' "$name")
    case $redirection in
        '>&-') expected_out= expected_err="$expected_err
$bad_descriptor" ;;
        '2>&-') expected_err= ;;
    esac
    if [ "$status" != 128 ] || [ "$(cat stdout)" != "$expected_out" ] ||
        [ "$(cat stderr)" != "$expected_err" ]; then
        echo "$name $redirection: status $status, expected 128; standard output, then error:"
        head -c 400 stdout stderr
        failed=1
    fi
done
"$vor" /dev/null <&- >stdout 2>stderr
status=$?
if [ "$status" != 128 ] || [ -s stdout ] || ! grep -q 'undefined' stderr; then
    echo "/dev/null <&-: status $status, expected 128 and the empty program's report"
    failed=1
fi
# Output that cannot be written is reported, also when the program ends through exit or a report.
check two_lines '>/dev/full' 128 "$no_space" -
check many_lines '>/dev/full' 128 "$no_space" -
check open_full '' 128 "$no_space" -
check exit_full '>/dev/full' 128 "$no_space" -
check report_full '>/dev/full 2>/dev/null' 128 - -
# A write that failed with nothing left buffered is reported too, unless the program closed the
# stream itself and so took fclose's answer.
check block '>/dev/full' 128 "$no_space" -
check block_open_full '' 128 "$no_space" -
check block_closed_full '' 4 '' -
check perror '2>/dev/full' 128 - -
# Standard output's failure does not keep the other streams from their files.
check both '>/dev/full' 128 "$no_space" data
# A reader that goes away ends the output quietly, with the program's own status.
for case in many_lines:5 block:3; do
    name=${case%:*}
    status=$( ( "$vor" "$name.vor" 2>stderr; echo $? >status ) | head -c 1 >/dev/null; cat status)
    if [ "$status" != "${case#*:}" ] || [ -s stderr ]; then
        echo "$name | head -c 1: status $status, expected ${case#*:}; standard error:"
        head -c 400 stderr
        failed=1
    fi
done
exit $failed
