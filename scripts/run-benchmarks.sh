#!/usr/bin/env bash
# Runs every benchmark program of a build folder.
set -eu
build=${1:-build-release}
status=0
for b in "$build"/bin/bench_*; do
  [[ -x "$b" ]] || continue
  echo "== $(basename "$b")"
  "$b" || status=1
done
exit $status
