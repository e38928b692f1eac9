#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks it as a player and a
# desktop would: the installed game starts from an unrelated folder without
# --data and draws its title; the installed demo starts too; the menu entry,
# the AppStream metadata and the manual page pass their validators.
# Arguments: the cmake program, the build folder, the source data folder, the
# project's version.
set -uo pipefail
cmake="$1"
build="$2"
source_data="$3"
version="$4"
work=$(mktemp -d "${TMPDIR:-/tmp}/varnholt_install.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
  cat "$work/install.log"
  echo "FAIL: cmake --install"
  exit 1
}

for file in bin/varnholt bin/corvane-demo share/varnholt/info.xml share/varnholt/basicEffect.fx \
  share/varnholt/maplist.xml share/varnholt/sprites.xml share/applications/varnholt.desktop \
  share/metainfo/varnholt.metainfo.xml share/man/man6/varnholt.6.gz share/man/man6/corvane-demo.6.gz; do
  [[ -f "$prefix/$file" ]] || fail "$file is not installed"
done
for size in 32 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/varnholt.png"
  [[ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" == "${size}x${size}" ]] || fail "no ${size}x${size} icon"
done
# Exactly the data the programs read: every file of the source data folder.
diff <(cd "$source_data" && find . -type f | sort) <(cd "$prefix/share/varnholt" && find . -type f | sort) ||
  fail "the installed data differs from the source data folder"

# A player's start: another folder, no --data, no VARNHOLT_DATA, a home of
# its own.
elsewhere="$work/elsewhere"
mkdir -p "$elsewhere" "$work/home"
run() {
  (cd "$elsewhere" && env -u VARNHOLT_DATA -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$work/home" "$@")
}
printf 'wait 4\nscreenshot %s\nwait 1\nquit\n' "$work/installed.png" >"$work/title.script"
run "$prefix/bin/varnholt" --headless --fixed-step 20 --seed 1 --script "$work/title.script" >"$work/out.txt" 2>&1 ||
  fail "the installed game did not exit with 0: $(cat "$work/out.txt")"
run "$prefix/bin/varnholt" --headless --frames 5 >"$work/out.txt" 2>&1 ||
  fail "varnholt --headless --frames 5 did not exit with 0: $(cat "$work/out.txt")"
# The title as the build draws it from the source data, pixel for pixel, in
# the same home (a saved match there would add "Continue" to the title).
printf 'wait 4\nscreenshot %s\nwait 1\nquit\n' "$work/built.png" >"$work/built.script"
run "$build/game/varnholt" --headless --fixed-step 20 --seed 1 --data "$source_data" --script "$work/built.script" \
  >"$work/built.txt" 2>&1 || fail "the built game did not draw its title: $(cat "$work/built.txt")"
if [[ -f "$work/installed.png" && -f "$work/built.png" ]]; then
  differing=$(compare -metric AE "$work/installed.png" "$work/built.png" null: 2>&1)
  [[ "$differing" == "0" ]] || fail "the installed game's title differs from the built one's in $differing pixels"
  colours=$(identify -format '%k' "$work/installed.png")
  ((colours > 50)) || fail "the title screenshot has only $colours colours"
else
  fail "no title screenshot"
fi
run "$prefix/bin/corvane-demo" --headless --frames 5 >"$work/demo.txt" 2>&1 ||
  fail "the installed demo did not exit with 0: $(cat "$work/demo.txt")"
[[ "$(run "$prefix/bin/varnholt" --version)" == "varnholt $version" ]] || fail "--version is not $version"

desktop-file-validate "$prefix/share/applications/varnholt.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/varnholt.metainfo.xml" >"$work/appstream.txt" 2>&1 || {
  cat "$work/appstream.txt"
  fail "appstreamcli validate"
}
warnings=$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man6/varnholt.6.gz" 2>&1 >/dev/null)
[[ -z "$warnings" ]] || fail "the manual page has warnings: $warnings"
MANWIDTH=80 man -l "$prefix/share/man/man6/varnholt.6.gz" 2>/dev/null | grep -q -- '--fixed-step' ||
  fail "the manual page does not render"
MANWIDTH=80 man --warnings -M "$prefix/share/man" 6 corvane-demo 2>&1 | grep -q -- '--fixed-step' ||
  fail "the demo's manual page does not lead to the game's"

((failures == 0)) || exit 1
echo PASS
