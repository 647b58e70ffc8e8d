#!/usr/bin/env bash
# The program refuses what it cannot do with one clear line and a non-zero exit, and
# validating leaves nothing behind in the temporary folder.
# Usage: command_line_test.sh PATH/TO/toycomputer
set -uo pipefail
program="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0

# expect EXIT TEXT ARGS...: the run exits with EXIT and its output holds TEXT.
expect() {
    local want="$1" text="$2"
    shift 2
    local output status
    output="$("$program" "$@" 2>&1)"
    status=$?
    if [[ $status -ne $want || "$output" != *"$text"* ]]; then
        echo "FAIL: toycomputer $* exited $status (wanted $want) saying:"
        echo "$output" | head -5
        echo "  (wanted a line with: $text)"
        failures=$((failures + 1))
    fi
}

mkdir "$scratch/folder"
expect 2 "--size expects WIDTHxHEIGHT from 1x1 to 8192x8192" --headless --size 100000x100000
expect 2 "--size expects" --headless --size 8193x600
expect 1 "scene '../prefabs/bubbles/Ball.json' is refused" --headless --frames 1 --scene ../prefabs/bubbles/Ball
expect 1 "is a folder, not a file" --headless --script "$scratch/folder"
expect 0 "" --headless --frames 1 --size 8192x16
expect 0 "report: frames 2" --headless --frames 5 --report-frames-from 3
# The slowest frames are named by number, from the counted ones only.
slowest="$("$program" --headless --frames 5 --report-frames-from 3 --report-frames 2>&1)"
if [[ ! "$slowest" =~ "slowest frames (number: ms, render, present) "[45]": "[0-9.]+", "[0-9.]+", "[0-9.]+"; "[45]": " ]]; then
    echo "FAIL: --report-frames does not name frames 4 and 5 as the slowest:"
    echo "$slowest" | tail -2
    failures=$((failures + 1))
fi
expect 2 "--report-frames-from expects a whole number" --headless --report-frames-from -1

mkdir "$scratch/tmp"
TMPDIR="$scratch/tmp" expect 0 "0 content errors" --validate
if [[ -n "$(ls -A "$scratch/tmp")" ]]; then
    echo "FAIL: --validate left $(ls -A "$scratch/tmp") in the temporary folder"
    failures=$((failures + 1))
fi
exit $((failures > 0))
