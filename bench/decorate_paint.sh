#!/usr/bin/env bash
# The decorating table after a long painting session against a fresh start: the same
# scripted play (strokes over the nails and the case, 600 frames) measured once right after
# the scene opens and once after MINUTES (default 3) of painting with every tool and colour,
# in a window under xvfb-run on the software renderer. Prints, for each, the median and
# 99th percentile frame time of the measured play (toycomputer --report-frames-from) and the
# peak memory of the run (--report-startup), and keeps the last screenshot of each.
# Usage: bench/decorate_paint.sh [PROGRAM] [extra program options...]
#   MINUTES=3 SIZE=1280x720 OUT=folder for the screenshots (default: a temporary one).
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-build/release/app/toycomputer}"
shift $(( $# > 0 ? 1 : 0 ))
extra=("$@")

if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$program" "$@"
fi

size="${SIZE:-1280x720}"
width="${size%x*}" height="${size#*x}"
minutes="${MINUTES:-3}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
out="${OUT:-$scratch}"
mkdir -p "$out"

# The scene's camera shows 10.8 world units of height, centred on the origin.
used=0
line() { echo "$1"; used=$(( used + ${2:-1} )); }
pixel() { awk -v x="$1" -v y="$2" -v w="$width" -v h="$height" \
    'BEGIN { u = h / 10.8; printf "%d %d", w / 2 + x * u, h / 2 - y * u }'; }
# A finger down at one world point, one move a frame to the next, up there.
stroke() {
    line "down 10 $(pixel "$1" "$2")"
    awk -v x0="$1" -v y0="$2" -v x1="$3" -v y1="$4" -v n="$5" -v w="$width" -v h="$height" \
        'BEGIN { u = h / 10.8; for (i = 1; i <= n; ++i)
                 printf "move 10 %d %d\n", w / 2 + (x0 + (x1 - x0) * i / n) * u, h / 2 - (y0 + (y1 - y0) * i / n) * u }'
    used=$(( used + $5 ))
    line "up 10 $(pixel "$3" "$4")"
}
nails=("-7.9 1.65" "-6.3 2.85" "-4.7 3.35" "-3.1 2.75" "-1.45 -0.05")
# One round of every tool: the pencil on a nail, the crayon and the spray in a colour over
# the case, the eraser across it. Round `r` shifts the strokes and picks the colours.
round() {
    local r="$1" n x y c dx
    read -r x y <<<"${nails[$(( r % 5 ))]}"
    line "tap @BtnPencil" 2
    stroke "$(awk -v x="$x" 'BEGIN { print x - 0.35 }')" "$(awk -v y="$y" 'BEGIN { print y - 0.5 }')" \
        "$(awk -v x="$x" 'BEGIN { print x + 0.35 }')" "$(awk -v y="$y" 'BEGIN { print y + 0.5 }')" 30
    c=$(( r % 8 ))
    dx="$(awk -v r="$r" 'BEGIN { print (r % 7) * 0.4 - 1.2 }')"
    line "tap @BtnCrayon" 2
    line "tap @CrayonColors$c" 2
    stroke "$(awk -v d="$dx" 'BEGIN { print 4.0 + d }')" -2.2 "$(awk -v d="$dx" 'BEGIN { print 5.6 + d }')" 3.4 60
    line "tap @BackTab" 2
    line "tap @BtnSpray" 2
    line "tap @SprayColors$(( (r + 3) % 8 ))" 2
    stroke 3.6 "$(awk -v d="$dx" 'BEGIN { print 0.9 + d }')" 6.2 "$(awk -v d="$dx" 'BEGIN { print 1.6 + d }')" 60
    line "tap @BackTab" 2
    line "tap @BtnEraser" 2
    stroke "$(awk -v d="$dx" 'BEGIN { print 5.8 + d / 2 }')" -2.4 "$(awk -v d="$dx" 'BEGIN { print 4.0 + d / 2 }')" 3.0 50
}
# The measured play: strokes over a nail and the case with the crayon, 600 frames.
measured() {
    local start=$used
    line "tap @BtnCrayon" 2
    line "tap @CrayonColors2" 2
    while (( used - start < 520 )); do
        stroke -4.9 2.9 -4.5 3.8 30
        stroke 3.4 -2.0 6.4 3.0 60
    done
    line "frames $(( 600 - (used - start) - 1 ))" $(( 600 - (used - start) - 1 ))
    line "screenshot $1.png"
}

run() {  # name, minutes of painting
    used=0
    {
        line "frames 30" 30
        local r=0
        local budget
        budget="$(awk -v m="$2" 'BEGIN { printf "%d", m * 60 * 60 }')"
        while (( used < budget )); do round $r; r=$(( r + 1 )); done
        local from=$used
        measured "$1"
        echo "# measured from frame $from"
    } >"$scratch/$1.txt"
    local from
    from="$(sed -n 's/^# measured from frame //p' "$scratch/$1.txt")"
    local report
    report="$(taskset -c 2-14 "$program" --scene MgDecorate --size "$size" --software --seed 1 \
        --prefs "$scratch/prefs.json" --script "$scratch/$1.txt" --out "$out" \
        --report-frames-from "$from" --report-startup "${extra[@]}" 2>/dev/null || true)"
    local p50 p99 peak frames
    p50="$(sed -n 's/^report: frame ms p50 \([0-9.]*\) .*/\1/p' <<<"$report")"
    p99="$(sed -n 's/^report: frame ms .* p99 \([0-9.]*\)$/\1/p' <<<"$report")"
    frames="$(sed -n 's/^report: frames //p' <<<"$report")"
    peak="$(grep -i 'peak' <<<"$report" | head -1 | sed 's/^report: //')"
    printf "%-8s %8s %8s %8s  %s\n" "$1" "${frames:--}" "${p50:--}" "${p99:--}" "${peak:--}"
}

uptime
printf "%-8s %8s %8s %8s  %s\n" run frames p50_ms p99_ms memory
run fresh 0
run painted "$minutes"
