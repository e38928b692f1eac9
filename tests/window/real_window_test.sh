#!/usr/bin/env bash
# The real program in a real X window (Xvfb): real key presses and clicks
# through xdotool, the screen captured with ImageMagick. The window opens at
# the largest whole multiple of 640 x 480 that fits the screen; resized, it
# shows the picture scaled (whole multiples, otherwise with bars); a click on
# "Play Now!" starts the match; Space leads to the map; F5 twice gives the
# window its size back; F4 quits with 0. Then the demo's window, found by its
# title, and Escape to quit it.
set -uo pipefail
game="$1"
data="$2"
demo="$3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1400x1100x24" "$0" "$@"
fi

fail() {
  echo "FAIL: $*"
  cat "$work/out.txt"
  exit 1
}

# The share of a rectangle's pixels that are (nearly) black, in per cent.
black_share() {  # file width height left top
  convert "$1" -crop "$2x$3+$4+$5" +repage -colorspace Gray -threshold 8% -negate -format '%[fx:mean*100]' info:
}
# The rectangle scaled down to 640 x 480 pixels, for comparing pictures
# taken at different sizes.
picture_of() {  # file width height left top out
  convert "$1" -crop "$2x$3+$4+$5" +repage -filter point -resize '640x480!' "$6"
}
# How different two 640 x 480 pictures are: the mean difference, in per cent.
difference() {
  compare -metric MAE "$1" "$2" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p' | awk '{ printf "%.2f", $1 * 100 }'
}
expect() {  # awk condition, failure text
  awk "BEGIN { exit !($1) }" || fail "$2"
}

# The window's GL driver compiles code at run time whose allocations the leak
# checker cannot attribute; the soak checks the game's own leaks.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$game" --data "$data" --save-dir "$work/saves" --config "$work/config" > "$work/out.txt" 2>&1 &
pid=$!
# The first shown window whose title is exactly $1 (making the renderer may
# make the hidden one anew).
find_window() {
  local found=""
  for _ in $(seq 1 50); do
    found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [[ -n "$found" ]] && break
    sleep 0.2
  done
  echo "$found"
}
window=$(find_window "Varnholt")
[[ -n "$window" ]] || fail "no window titled Varnholt appeared"
geometry() { eval "$(xdotool getwindowgeometry --shell "$window")"; }  # X, Y, WIDTH, HEIGHT of the client area
# The window is shown at 1x and then takes its size.
for _ in $(seq 1 50); do
  geometry
  [[ "$WIDTH" == 1280 ]] && break
  sleep 0.2
done
xdotool windowmove --sync "$window" 0 0 >/dev/null 2>&1 || true
sleep 0.5
geometry
echo "opened at ${WIDTH}x${HEIGHT}, at ${X},${Y}"
[[ "$WIDTH" == 1280 && "$HEIGHT" == 960 ]] || fail "the window did not open at 2x on a 1400x1100 screen"
press() { xdotool windowactivate --sync "$window" >/dev/null 2>&1; xdotool key --window "$window" "$1"; sleep 1; }
shot() { import -window root "$work/$1.png"; }
resize() {
  xdotool windowsize --sync "$window" "$1" "$2" >/dev/null 2>&1 || xdotool windowsize "$window" "$1" "$2"
  sleep 1
  geometry
  [[ "$WIDTH" == "$1" && "$HEIGHT" == "$2" ]] || fail "the window is ${WIDTH}x${HEIGHT}, not $1x$2"
}

# A sanitizer build takes a while to draw its first frame.
for _ in $(seq 1 40); do
  shot title
  title_black=$(black_share "$work/title.png" "$WIDTH" "$HEIGHT" "$X" "$Y")
  awk "BEGIN { exit !($title_black < 30) }" && break
  sleep 0.5
done
echo "title at 2x: ${title_black}% black"
expect "$title_black < 30" "the title menu does not fill the window at 2x"
picture_of "$work/title.png" "$WIDTH" "$HEIGHT" "$X" "$Y" "$work/title_2x.png"

# 1000 x 600 holds no whole multiple: 800 x 600 in the middle, bars at the sides.
resize 1000 600
shot small
left_bar=$(black_share "$work/small.png" 100 600 "$X" "$Y")
right_bar=$(black_share "$work/small.png" 100 600 $((X + 900)) "$Y")
middle_black=$(black_share "$work/small.png" 800 600 $((X + 100)) "$Y")
echo "1000x600: bars ${left_bar}% and ${right_bar}% black, picture ${middle_black}%"
expect "$left_bar > 99 && $right_bar > 99" "no bars beside the picture at 1000x600"
expect "$middle_black < 30" "the picture does not fill the middle at 1000x600"
picture_of "$work/small.png" 800 600 $((X + 100)) "$Y" "$work/title_small.png"
small_difference=$(difference "$work/title_2x.png" "$work/title_small.png")
echo "the title at 1000x600 differs from 2x by ${small_difference}%"
expect "$small_difference < 6" "the picture at 1000x600 is not the title scaled"

resize 1280 960
shot large
large_black=$(black_share "$work/large.png" "$WIDTH" "$HEIGHT" "$X" "$Y")
expect "$large_black < 30" "the title menu does not fill the window at 1280x960"

# A real click in the middle of "Play Now!" (640 x 480 picture: 320, 132).
xdotool mousemove --window "$window" 640 264 >/dev/null 2>&1
sleep 0.3
xdotool click --window "$window" 1
sleep 1
shot turn
turn_black=$(black_share "$work/turn.png" "$WIDTH" "$HEIGHT" "$X" "$Y")
echo "turn screen after the click: ${turn_black}% black"
expect "$turn_black > 90 && $turn_black < 100" "the click on \"Play Now!\" did not start the match"

press space
shot map
map_black=$(black_share "$work/map.png" "$WIDTH" "$HEIGHT" "$X" "$Y")
echo "map: ${map_black}% black"
expect "$map_black < 50" "the map is not shown"

windowed="${WIDTH}x${HEIGHT}"
press F5
geometry
echo "full screen: ${WIDTH}x${HEIGHT}"
press F5
sleep 1
geometry
echo "after F5 twice: ${WIDTH}x${HEIGHT}"
[[ "${WIDTH}x${HEIGHT}" == "$windowed" ]] || fail "F5 twice left the window at ${WIDTH}x${HEIGHT}, not $windowed"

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
