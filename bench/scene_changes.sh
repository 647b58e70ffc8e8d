#!/usr/bin/env bash
# The frames of the scene changes a child makes: from the intro to the menu, then from the
# menu into every minigame (tapping its icon, scrolling to it first when it is below the first
# row) and home again, ROUNDS times, in a window under xvfb-run on the software renderer.
# Prints, per run, the frames that swapped a scene and the new scenes' first frames (p50,
# p99, max in ms; from toycomputer --report-frames) and the run's slowest frames. The run
# plays a copy of the content whose full-screen ads never come (one would take the taps).
# Usage: bench/scene_changes.sh [PROGRAM] [extra program options...]
#   SIZE=1920x1080 ROUNDS=2 CORES="all 2" (two cores: taskset -c 0,1).
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-build/release/app/toycomputer}"
shift $(( $# > 0 ? 1 : 0 ))
size="${SIZE:-1920x1080}"
rounds="${ROUNDS:-2}"

if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$program" "$@"
fi

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cp -r content "$scratch/content"
sed -i 's/"timesToShow": [0-9]*/"timesToShow": 1000000/' "$scratch/content/scenes/Intro.json"
width="${size%x*}" height="${size#*x}"
# A finger's scroll of the menu's icons by a third of the screen, to the rows below the first.
scroll="drag 10 $(( width / 2 )) $(( height * 5 / 6 )) $(( width / 2 )) $(( height * 5 / 6 - height * 2 / 5 )) 0.5"
{
    echo "wait 14"
    for (( r = 0; r < rounds; ++r )); do
        for game in Salon PetBathroom Dinner Calls Mail Bubbles Rooms Music Decorate; do
            case "$game" in Salon | PetBathroom | Dinner) ;; *) echo "$scroll"; echo "wait 2" ;; esac
            echo "tap @icon-Mg-$game"
            echo "wait 4.5"
            echo "tap @scene-home-btn"
            echo "wait 4.5"
        done
    done
} >"$scratch/play.txt"

printf "%-10s %-5s %8s %8s %8s %8s  %s\n" size cores changes p50_ms p99_ms max_ms slowest
for cores in ${CORES:-all 2}; do
    pin=()
    [[ "$cores" == 2 ]] && pin=(taskset -c 0,1)
    report="$("${pin[@]}" "$program" --size "$size" --software --seed 1 --prefs "$scratch/prefs.json" \
        --content "$scratch/content" --script "$scratch/play.txt" --out "$scratch" --report-frames "$@" 2>"$scratch/log.txt" || true)"
    grep -E "^\[(warning|error)\]" "$scratch/log.txt" | head -5 >&2 || true
    rm -f "$scratch/prefs.json"
    read -r changes p50 p99 max < <(sed -n \
        's/^report: scene change frames \([0-9]*\) ms p50 \([0-9.]*\) p99 \([0-9.]*\) max \([0-9.]*\)$/\1 \2 \3 \4/p' \
        <<<"$report") || true
    slowest="$(sed -n 's/^report: slowest frames (number: ms, render, present) //p' <<<"$report")"
    printf "%-10s %-5s %8s %8s %8s %8s  %s\n" "$size" "$cores" "${changes:--}" "${p50:--}" "${p99:--}" \
        "${max:--}" "${slowest:-failed}"
done
