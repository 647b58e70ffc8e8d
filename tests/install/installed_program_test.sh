#!/usr/bin/env bash
# Installs a build into a temporary DESTDIR and checks what a packaged install would hold:
# the installed program finds its own content (not the checkout's), validates it and plays
# a short headless script from there.
# Usage: tests/install/installed_program_test.sh BUILD_DIR
set -euo pipefail
build=$(realpath "${1:?usage: $0 BUILD_DIR}")
stage=$(mktemp -d "${TMPDIR:-/tmp}/toycomputer-install.XXXXXX")
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$stage/root" cmake --install "$build" --prefix /usr >"$stage/install.log" ||
  { cat "$stage/install.log" >&2; fail "cmake --install"; }
prefix="$stage/root/usr"
program="$prefix/bin/toycomputer"
[ -x "$program" ] || fail "no program at bin/toycomputer"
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

echo "installed program: ok"
