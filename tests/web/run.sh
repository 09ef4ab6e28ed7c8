#!/usr/bin/env bash
# Builds the page into BUILD_WEB (incrementally) and runs the browser tests on it;
# the size report then includes the first frame's time the tests measured.
# usage: run.sh SOURCE_DIR ASSET_DIR BUILD_WEB CHROMIUM
set -eu
src=$1 assets=$2 out=$3 chromium=$4
export NODE_PATH=/usr/share/nodejs
mkdir -p "$out"
if [[ ! -f "$out/build.ninja" ]]; then
  emcmake cmake -S "$src" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DTRESSORIA_WEB_ASSETS="$assets" > "$out/configure.log" 2>&1 || { cat "$out/configure.log"; exit 1; }
fi
cmake --build "$out" > "$out/build.log" 2>&1 || { tail -40 "$out/build.log"; exit 1; }
cd "$src/tests/web"
status=0
TRESSORIA_WEB_DIR="$out" TRESSORIA_CHROMIUM="$chromium" \
  node --test --test-concurrency=1 page.test.mjs download.test.mjs storage.test.mjs album.test.mjs || status=$?
node "$src/platform/web/tools/report.mjs" "$out"
exit $status
