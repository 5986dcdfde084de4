#!/usr/bin/env bash
# Peak memory of parsing operator-dense text: runs vor on a program of one megabyte,
# x\0+1+1+...+1, and prints its peak resident size per byte of program text.
#
# Usage: bench/parse_memory.sh [VOR]   (default: build/vor; build it with make)
# Needs GNU time (/usr/bin/time) for the peak resident size.
set -euo pipefail
cd "$(dirname "$0")/.."
VOR=${1:-build/vor}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# 999,999 bytes: "x\0" and 499,998 times "+1" (yes ends by the closed pipe, so no pipefail).
{ printf 'x\\0'; yes '+1' | tr -d '\n' | head -c 999996 || true; } >"$tmp/chain.vor"
bytes=$(wc -c <"$tmp/chain.vor")
set +e
/usr/bin/time -f "%M" -o "$tmp/time" "$VOR" "$tmp/chain.vor" >/dev/null 2>"$tmp/err"
status=$?
set -e
# The program's sum is 499,998, so the status is its low 8 bits, 30.
if [ "$status" != 30 ]; then
    echo "vor ended with status $status, expected 30:" >&2
    head -c 400 "$tmp/err" >&2
    exit 1
fi
kb=$(tail -n 1 "$tmp/time")
echo "text: $bytes bytes; peak resident: $kb KB; $((kb * 1024 / bytes)) bytes per byte of text"
