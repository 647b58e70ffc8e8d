#!/usr/bin/env bash
# Frame times of every scene of the build, each shown for 600 frames in a window under
# xvfb-run on the software renderer, at 1280x720 and 1920x1080, on all cores and on two
# (taskset -c 0,1). Scenes that stand still until touched are played: a comb stroked
# through the salon customer's hair, the sponge rubbed over the pet, a princess carried
# about the doll house's bedroom. Prints one table: scene, size, cores, median and 99th
# percentile frame time in ms, renderer (from toycomputer --report-frames).
# Usage: bench/scene_frames.sh [PROGRAM] [extra program options...]
#   SCENES="MgSalon MgRooms" SIZES="1280x720" CORES="2" narrow the runs.
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-build/release/app/toycomputer}"
shift $(( $# > 0 ? 1 : 0 ))
frames=600

if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$program" "$@"
fi

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# Script lines; a point is a fraction of the window's width and height.
width=0 height=0 used=0
pixel() { awk -v fx="$1" -v fy="$2" -v w="$width" -v h="$height" 'BEGIN { printf "%d %d", fx * w, fy * h }'; }
line() { echo "$1"; used=$(( used + ${2:-1} )); }
# A finger held down moving from one point to another, one move a frame.
stroke() {
    awk -v x0="$1" -v y0="$2" -v x1="$3" -v y1="$4" -v n="$5" -v w="$width" -v h="$height" \
        'BEGIN { for (i = 1; i <= n; ++i) printf "move 10 %d %d\n", (x0 + (x1 - x0) * i / n) * w, (y0 + (y1 - y0) * i / n) * h }'
    used=$(( used + $5 ))
}
# Strokes back and forth between two points until the run's frames are nearly used.
back_and_forth() {
    while (( used + 2 * $5 + 1 < frames )); do
        stroke "$1" "$2" "$3" "$4" "$5"
        stroke "$3" "$4" "$1" "$2" "$5"
    done
    line "up 10 $(pixel "$1" "$2")"
}

play() {
    used=0
    case "$1" in
        MgSalon)
            line "frames 60" 60
            line "tap @CombSlot" 2
            line "frames 30" 30
            line "down 10 $(pixel 0.44 0.35)"
            back_and_forth 0.44 0.35 0.25 0.45 40
            ;;
        MgPetBathroom)
            line "frames 30" 30
            line "down 10 @Sponge"
            stroke 0.86 0.22 0.55 0.55 30
            back_and_forth 0.40 0.55 0.60 0.50 25
            ;;
        MgRooms)
            line "frames 30" 30
            line "tap @DoorBedroom" 2
            line "frames 120" 120
            line "down 10 $(pixel 0.50 0.78)"
            back_and_forth 0.50 0.78 0.25 0.60 45
            ;;
    esac
    if (( used < frames )); then line "frames $(( frames - used ))" $(( frames - used )); fi
}

# Every scene of the build list, in its order.
scenes="${SCENES:-$(tr -d ' \n' <content/build.json | sed 's/.*"scenes":\[\([^]]*\)\].*/\1/' | tr -d '"' | tr ',' ' ')}"
printf "%-16s %-10s %-5s %8s %8s  %s\n" scene size cores p50_ms p99_ms renderer
for size in ${SIZES:-1280x720 1920x1080}; do
    width="${size%x*}" height="${size#*x}"
    for cores in ${CORES:-all 2}; do
        pin=()
        [[ "$cores" == 2 ]] && pin=(taskset -c 0,1)
        for scene in $scenes; do
            play "$scene" >"$scratch/play.txt"
            report="$("${pin[@]}" "$program" --scene "$scene" --size "$size" --software --seed 1 \
                --prefs "$scratch/prefs.json" --script "$scratch/play.txt" --out "$scratch" --report-frames \
                "$@" 2>/dev/null || true)"
            p50="$(sed -n 's/^report: frame ms p50 \([0-9.]*\) .*/\1/p' <<<"$report")"
            p99="$(sed -n 's/^report: frame ms .* p99 \([0-9.]*\)$/\1/p' <<<"$report")"
            renderer="$(sed -n 's/^report: renderer //p' <<<"$report")"
            counted="$(sed -n "s/^report: frames //p" <<<"$report")"
            [[ "$counted" == "$frames" ]] || renderer="${renderer:-failed} (${counted:-no} frames)"
            printf "%-16s %-10s %-5s %8s %8s  %s\n" "$scene" "$size" "$cores" "${p50:--}" "${p99:--}" "${renderer:-failed}"
        done
    done
done
