#!/usr/bin/env bash
# The real program in a real X window (Xvfb): real key presses through
# xdotool, the screen captured with ImageMagick. Title menu, Enter on
# "Play Now!" to the black turn screen, Space to the map, F4 to quit with 0.
# Then the demo's window, found by its title, and Escape to quit it.
set -uo pipefail
game="$1"
data="$2"
demo="$3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 800x600x24" "$0" "$@"
fi

fail() {
  echo "FAIL: $*"
  cat "$work/out.txt"
  exit 1
}

# The share of the window's pixels that are (nearly) black, in per cent.
black_share() {
  convert "$1" -crop 640x480+"$2"+"$3" -colorspace Gray -threshold 8% -negate -format '%[fx:mean*100]' info:
}

# The window's GL driver compiles code at run time whose allocations the leak
# checker cannot attribute; the soak checks the game's own leaks.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$game" --data "$data" > "$work/out.txt" 2>&1 &
pid=$!
# The first window whose title is exactly $1.
find_window() {
  local found=""
  for _ in $(seq 1 50); do
    found=$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1)
    [[ -n "$found" ]] && break
    sleep 0.2
  done
  echo "$found"
}
window=$(find_window "Varnholt")
[[ -n "$window" ]] || fail "no window titled Varnholt appeared"
xdotool windowmove --sync "$window" 0 0 >/dev/null 2>&1 || true
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y of the client area
press() { xdotool windowactivate --sync "$window" >/dev/null 2>&1; xdotool key --window "$window" "$1"; sleep 1; }
shot() { import -window root "$work/$1.png"; }

# A checked build on a busy machine may take a while to draw its first frame.
for _ in $(seq 1 30); do
  shot title
  title_black=$(black_share "$work/title.png" "$X" "$Y")
  awk "BEGIN { exit !($title_black < 30) }" && break
  sleep 0.5
done
echo "title: ${title_black}% black"
awk "BEGIN { exit !($title_black < 30) }" || fail "the title menu is not shown"

press Return
shot turn
turn_black=$(black_share "$work/turn.png" "$X" "$Y")
echo "turn screen: ${turn_black}% black"
awk "BEGIN { exit !($turn_black > 90 && $turn_black < 100) }" || fail "no black turn screen with its text"

press space
shot map
map_black=$(black_share "$work/map.png" "$X" "$Y")
echo "map: ${map_black}% black"
awk "BEGIN { exit !($map_black < 50) }" || fail "the map is not shown"

# Waits up to ten seconds for the program to end; false when it did not.
ended() {
  for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.2
  done
  return 1
}

press F4
ended || { kill "$pid"; fail "F4 did not end the program"; }
wait "$pid"
status=$?
[[ $status -eq 0 ]] || fail "exit status $status"

ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$demo" --data "$data" > "$work/out.txt" 2>&1 &
pid=$!
window=$(find_window "Corvane demo")
[[ -n "$window" ]] || { kill "$pid"; fail "no window titled Corvane demo appeared"; }
press Escape
ended || { kill "$pid"; fail "Escape did not end the demo"; }
echo "PASS"
