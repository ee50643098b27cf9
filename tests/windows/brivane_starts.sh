#!/usr/bin/env bash
# Starts BRIVANE_EXE under Wine on a private X server with Qt's windows
# platform, waits for its main window, closes it with Escape and checks that
# the program ends. With a second argument, saves a screenshot of the screen
# there (xwd's format) before the window is closed.
set -euo pipefail
program=$1
screenshot=${2-}
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$dir"' EXIT
for _ in $(seq 300); do
  [[ -s $dir/display ]] && break
  sleep 0.1
done
[[ -s $dir/display ]] || { cat "$dir/log" >&2; echo "Xvfb gave no display" >&2; exit 1; }
export DISPLAY=":$(tr -d '\n' <"$dir/display")"

(cd "$(dirname "$program")" && exec env -u QT_QPA_PLATFORM wine "./$(basename "$program")" \
  </dev/null >"$dir/program.log" 2>&1) &
brivane=$!
window=
for _ in $(seq 120); do
  window=$(xdotool search --onlyvisible --name '^Brivane$' 2>/dev/null | head -1) && [[ -n $window ]] && break
  kill -0 "$brivane" 2>/dev/null || break
  sleep 0.5
done
if [[ -z $window ]]; then
  echo "Brivane.exe showed no main window under Wine:" >&2
  cat "$dir/program.log" >&2
  exit 1
fi
echo "Brivane.exe shows its main window under Wine"
sleep 2
[[ -n $screenshot ]] && xwd -root -silent >"$screenshot"
xdotool windowactivate --sync "$window" key Escape
for _ in $(seq 60); do
  kill -0 "$brivane" 2>/dev/null || break
  sleep 0.5
done
if kill -0 "$brivane" 2>/dev/null; then
  echo "Brivane.exe did not end on Escape" >&2
  kill "$brivane"
  exit 1
fi
wait "$brivane" || { echo "Brivane.exe ended with status $?" >&2; exit 1; }
echo "Brivane.exe ends on Escape"
