#!/usr/bin/env bash
# Builds the page into BUILD_WEB (incrementally) and runs the browser tests on it.
# usage: run.sh SOURCE_DIR ASSET_DIR BUILD_WEB CHROMIUM
set -eu
src=$1 assets=$2 out=$3 chromium=$4
export NODE_PATH=/usr/share/nodejs
if [[ ! -f "$out/build.ninja" ]]; then
  emcmake cmake -S "$src" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DTRESSORIA_WEB_ASSETS="$assets" >/dev/null
fi
cmake --build "$out" >/dev/null
node "$src/platform/web/tools/report.mjs" "$out" >/dev/null
cd "$src/tests/web"
TRESSORIA_WEB_DIR="$out" TRESSORIA_CHROMIUM="$chromium" node --test --test-concurrency=1 page.test.mjs
