#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks it as a player and a
# desktop would: the installed game starts from an unrelated folder without
# --data, reads the installed data and draws its title; the installed demo
# starts too; the menu entry, the AppStream metadata and the manual page pass
# their validators. Then packs the build as the Debian package: lintian has
# nothing to say about it (no error, no warning), and the game unpacked from
# it starts from /usr/games and reads the data beside it.
# Arguments: the cmake program, the build folder, the source data folder, the
# project's version, the cpack program.
set -uo pipefail
cmake="$1"
build="$2"
source_data="$3"
version="$4"
cpack="$5"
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
  share/metainfo/varnholt.metainfo.xml share/man/man6/varnholt.6.gz share/man/man6/corvane-demo.6.gz \
  share/doc/varnholt/copyright share/doc/varnholt/changelog.gz; do
  [[ -f "$prefix/$file" ]] || fail "$file is not installed"
done
[[ ! -e "$prefix/games" ]] || fail "an install from source put programs in games/"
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

# The program reads the data folder beside it, not the source tree's (which
# it would fall back to): a map only that folder holds loads by its name. In
# a home of its own: the match started leaves an autosave.
reads_data_beside() {
  local program="$1" data="$2"
  cp "$source_data/peaisland.xml" "$data/probe_map.xml"
  printf 'key Tilde\ntext load map probe_map.xml\nkey Enter\nwait 2\nquit\n' >"$work/probe.script"
  mkdir -p "$work/probe_home"
  (cd "$elsewhere" && env -u VARNHOLT_DATA -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$work/probe_home" \
    "$program" --headless --script "$work/probe.script" --echo-console) >"$work/probe.txt" 2>&1
  rm -f "$data/probe_map.xml"
  grep -q "Loaded new map with 2 players with grid size 20, 15" "$work/probe.txt"
}
reads_data_beside "$prefix/bin/varnholt" "$prefix/share/varnholt" ||
  fail "the installed game does not read PREFIX/share/varnholt: $(cat "$work/probe.txt")"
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

# The Debian package of the same build.
package="$work/package"
if ! command -v lintian >/dev/null; then
  fail "lintian is not installed (scripts/install-deps installs it)"
elif ! "$cpack" --config "$build/CPackConfig.cmake" -B "$package" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  fail "cpack"
else
  deb=$(find "$package" -maxdepth 1 -name "varnholt_${version}_*.deb" | head -n 1)
  if [[ -z "$deb" ]]; then
    fail "cpack made no varnholt_${version}_*.deb"
  else
    lintian --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1 || fail "lintian: $(cat "$work/lintian.txt")"
    root="$work/root"
    dpkg-deb -x "$deb" "$root"
    for program in varnholt corvane-demo; do
      [[ -x "$root/usr/games/$program" ]] || fail "the package has no /usr/games/$program"
      file -b "$root/usr/games/$program" | grep -q ', stripped' || fail "/usr/games/$program is not stripped"
    done
    [[ ! -e "$root/usr/bin" ]] || fail "the package has programs in /usr/bin"
    grep -qx 'Exec=/usr/games/varnholt' "$root/usr/share/applications/varnholt.desktop" ||
      fail "the package's menu entry does not start /usr/games/varnholt"
    desktop-file-validate "$root/usr/share/applications/varnholt.desktop" || fail "desktop-file-validate (package)"
    reads_data_beside "$root/usr/games/varnholt" "$root/usr/share/varnholt" ||
      fail "/usr/games/varnholt does not read /usr/share/varnholt: $(cat "$work/probe.txt")"
  fi
fi

((failures == 0)) || exit 1
echo PASS
