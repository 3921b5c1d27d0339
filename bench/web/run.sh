#!/usr/bin/env bash
# The web page's figures: the code shipped to the browser (gzipped), the time to a board that
# takes clicks against a page of the pictures alone, and a crossing late in a long game against
# one early; each as a ratio to its target or its floor, with the raw numbers.
# Usage: run.sh [WEB-BUILD-DIR] [RUNS]   (build it first: cmake --workflow --preset web)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build/web}" && pwd)
runs=${2:-15}

for f in dorviks.wasm dorviks.js index.html; do
  [ -f "$build/$f" ] || { echo "no $f in $build: build the preset 'web' first" >&2; exit 1; }
done

wasm=$(stat -c %s "$build/dorviks.wasm")
js=$(stat -c %s "$build/dorviks.js")
wasm_gz=$(gzip -9 -c "$build/dorviks.wasm" | wc -c)
js_gz=$(gzip -9 -c "$build/dorviks.js" | wc -c)
echo "== code shipped (gzip -9)"
echo "dorviks.wasm $wasm bytes, $wasm_gz gzipped; dorviks.js $js bytes, $js_gz gzipped"
awk -v w="$wasm_gz" -v j="$js_gz" 'BEGIN {
  printf "ratio code shipped, gzipped / 64 KB: %.3f (%.1f KB; target at most 1.0)\n", (w + j) / 65536, (w + j) / 1024
}'
echo
echo "== start-up and play (headless Chromium)"
node "$here/measure.mjs" "$build" "$runs"
