#!/usr/bin/env bash
# Everything in data/ but the effect file is written by the generators in
# tools/: run them into a fresh folder and check that the committed files are
# exactly what they write, so that a hand edit, or a generator changed without
# running it again, is caught.
set -euo pipefail

tools=$1
data=$2
out=$(mktemp -d "${TMPDIR:-/tmp}/varnholt_generated_data.XXXXXX")
again=$(mktemp -d "${TMPDIR:-/tmp}/varnholt_generated_again.XXXXXX")
trap 'rm -rf "$out" "$again"' EXIT

"$tools/make-content" "$out" >/dev/null
"$tools/make-art" "$out" >/dev/null
"$tools/make-music" "$out" >/dev/null
"$tools/make-sound" "$out" >/dev/null
cp "$data/basicEffect.fx" "$out/"

# The effects' noise is seeded: a second run writes the same bytes.
"$tools/make-sound" "$again" >/dev/null
for file in "$again"/*; do
  cmp -s "$file" "$out/$(basename "$file")" || { echo "FAIL: tools/make-sound wrote $(basename "$file") differently twice"; exit 1; }
done

if diff -r -q "$data" "$out"; then
  echo "PASS: data/ is what the generators write"
else
  echo "FAIL: data/ differs from what tools/ generates; change the generator and run it again"
  exit 1
fi
