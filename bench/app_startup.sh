#!/usr/bin/env bash
# Launch to first frame and peak memory of toycomputer showing its first scene in a
# window under xvfb-run. The launch time is taken just before the program starts; the
# program prints when its first frame was shown (--report-startup, wall clock) and its
# peak resident memory (VmHWM) at exit. Prints the median and worst of RUNS runs.
# Usage: bench/app_startup.sh [PROGRAM] [RUNS] [extra program options...]
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-build/release/app/toycomputer}"
runs="${2:-15}"
shift $(( $# > 2 ? 2 : $# ))

if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$program" "$runs" "$@"
fi

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for ((i = 0; i < runs; ++i)); do
    start_us="${EPOCHREALTIME/./}"
    report="$("$program" --frames 2 --report-startup --prefs "$scratch/prefs.json" "$@" 2>/dev/null)"
    shown_ns="$(sed -n 's/.*unix ns \([0-9]*\).*/\1/p' <<<"$report")"
    sed -n 's/.*peak resident memory \([0-9]*\) kB.*/\1/p' <<<"$report" >>"$scratch/peak"
    echo "$(( shown_ns / 1000 - start_us ))" >>"$scratch/launch"
done

# Median and worst of a column of numbers, scaled.
summary() { sort -n "$1" | awk -v scale="$2" '{ v[NR] = $1 / scale } END { printf "median %.1f, worst %.1f", v[int((NR + 1) / 2)], v[NR] }'; }
echo "launch to first frame (ms): $(summary "$scratch/launch" 1000) over $runs runs"
echo "peak resident memory (MB): $(summary "$scratch/peak" 1024)"
