#!/usr/bin/env bash
# Installs the Debian package on this machine, starts the game the way the menu does (the
# entry's Exec line, in a session without /usr/games on PATH) under a virtual display,
# checks its window, then removes the package and checks that nothing of it is left.
# Needs root and xvfb-run. Usage: tests/install/package_test.sh build/package/toycomputer_*.deb
set -euo pipefail
deb=$(realpath "${1:?usage: $0 PACKAGE.deb}")
work=$(mktemp -d "${TMPDIR:-/tmp}/toycomputer-package.XXXXXX")
fail() { echo "FAIL: $*" >&2; exit 1; }
dpkg-query -W toycomputer >/dev/null 2>&1 && fail "toycomputer is installed already"
# A failed check leaves the machine as it was found.
trap 'dpkg-query -W toycomputer >/dev/null 2>&1 && dpkg -r toycomputer >/dev/null; rm -rf "$work"' EXIT

owned() { find /usr /etc -xdev 2>/dev/null | sort; }
owned >"$work/before"
# dpkg, not apt: what it installs is the package alone, so removing it must leave /usr as it was.
dpkg -i "$deb" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "install (are its dependencies installed?)"; }

cat >"$work/menu.sh" <<'SESSION'
#!/usr/bin/env bash
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/toycomputer.desktop)
env -i HOME="$1/home" DISPLAY="$DISPLAY" XAUTHORITY="$XAUTHORITY" PATH=/usr/bin:/bin SDL_AUDIODRIVER=dummy \
  $exec_line >"$1/game.log" 2>&1 &
game=$!
for _ in $(seq 40); do
  window=$(xwininfo -root -tree | awk '/"Toy Computer"/ {print $1; exit}')
  [ -n "$window" ] && break
  sleep 0.5
done
if [ -n "$window" ]; then
  xprop -id "$window" WM_NAME WM_NORMAL_HINTS >"$1/window.txt"
  xprop -id "$window" _NET_WM_ICON | head -1 >>"$1/window.txt"
fi
sleep 2
kill -TERM "$game"
wait "$game"
SESSION
chmod +x "$work/menu.sh"
mkdir "$work/home"
xvfb-run -a -s "-screen 0 1920x1080x24" "$work/menu.sh" "$work" || { cat "$work/game.log" >&2; fail "the game did not end cleanly"; }
grep -q 'WM_NAME(STRING) = "Toy Computer"' "$work/window.txt" || fail "no Toy Computer window"
grep -q 'Icon (128 x 128)' "$work/window.txt" || fail "the window has no icon"
grep -q 'minimum size: 480 by 360' "$work/window.txt" || fail "the window has no minimum size"
[ -f "$work/home/.local/share/toycomputer/window.json" ] || fail "the window's size was not kept"

dpkg -r toycomputer >"$work/remove.log" 2>&1 || { cat "$work/remove.log" >&2; fail "remove"; }
owned >"$work/after"
diff "$work/before" "$work/after" >&2 || fail "files left after removal"
echo "package: ok"
