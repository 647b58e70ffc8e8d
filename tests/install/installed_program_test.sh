#!/usr/bin/env bash
# Installs a build into a temporary DESTDIR and checks what a packaged install would hold:
# the installed program finds its own content (not the checkout's), validates it and plays
# a short headless script from there; the menu entry, the metainfo, the icons and the
# manual page are there and pass their validators.
# Usage: tests/install/installed_program_test.sh BUILD_DIR APP_ID
set -euo pipefail
build=$(realpath "${1:?usage: $0 BUILD_DIR APP_ID}")
app_id=${2:?usage: $0 BUILD_DIR APP_ID}
stage=$(mktemp -d "${TMPDIR:-/tmp}/toycomputer-install.XXXXXX")
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The prefix the build was configured for: the menu entry names the program by its path.
configured=$(sed -n 's/^CMAKE_INSTALL_PREFIX:[A-Z]*=//p' "$build/CMakeCache.txt")
bindir=$(sed -n 's/^CMAKE_INSTALL_BINDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
DESTDIR="$stage/root" cmake --install "$build" >"$stage/install.log" ||
  { cat "$stage/install.log" >&2; fail "cmake --install"; }
prefix="$stage/root$configured"
program="$prefix/${bindir:-bin}/toycomputer"
[ -x "$program" ] || fail "no program at ${bindir:-bin}/toycomputer"
[ -f "$prefix/share/toycomputer/build.json" ] || fail "no content under share/toycomputer"

# From an unrelated folder, with nothing pointing at the checkout.
cd "$stage"
unset TOYCOMPUTER_CONTENT
export TOYCOMPUTER_PREFS="$stage/prefs.json" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

"$program" --validate >validate.log 2>&1 || { cat validate.log >&2; fail "--validate"; }
grep -qx "content: $prefix/share/toycomputer" validate.log ||
  fail "validated $(grep '^content: ' validate.log) instead of the installed content"
grep -qE "^checked .*: 0 content errors$" validate.log || fail "content errors: $(tail -1 validate.log)"

printf 'wait 1\nscreenshot menu.png\ndump menu.json\n' >script.txt
"$program" --headless --seed 1 --scene MainMenu --script script.txt --out out >run.log 2>&1 ||
  { cat run.log >&2; fail "headless script"; }
[ -s out/menu.png ] || fail "no screenshot"
grep -q '"scene": "MainMenu"' out/menu.json || fail "the dump shows no main menu"

# --content overrides the installed folder.
mkdir empty
if "$program" --content empty --validate >override.log 2>&1; then fail "--content empty validated"; fi
grep -qx "content: empty" override.log || fail "--content was not used"

# What the desktop reads.
desktop-file-validate "$prefix/share/applications/toycomputer.desktop" || fail "desktop entry"
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/toycomputer.desktop")
[ "$stage/root$exec_line" = "$program" ] || fail "the entry starts $exec_line, not the installed program"
# --no-net: the screenshots' addresses are not fetched (there is no network here).
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app_id.metainfo.xml" >appstream.log 2>&1 ||
  { cat appstream.log >&2; fail "metainfo"; }
for size in 48 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/toycomputer.png"
  [ -f "$icon" ] || fail "no ${size}px icon"
  # The PNG header's width and height, big-endian at bytes 16 and 20.
  read -r width height < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$width $height" = "$size $size" ] || fail "the ${size}px icon is ${width}x${height}"
done
[ -f "$prefix/share/icons/hicolor/scalable/apps/toycomputer.svg" ] || fail "no scalable icon"
man_page="$prefix/share/man/man6/toycomputer.6.gz"
[ -f "$man_page" ] || fail "no manual page"
gzip -dc "$man_page" | grep -q '^\\fB\\-\\-content\\fR' || fail "the manual page lists no --content"

echo "installed program: ok"
