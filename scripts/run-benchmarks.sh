#!/usr/bin/env bash
# Runs every benchmark program of a build folder, then the screens, the snapshot
# and a whole play of the first lesson, and prints one table of figures.
#   run-benchmarks.sh [BUILD] [PREVIOUS_FIGURES_JSON]
# Figures go to BUILD/bench/ (each program's JSON, figures.json); with a previous
# figures.json the ratio of every figure to it is printed too.
set -eu
build=${1:-build-release}
previous=${2:-}
out="$build/bench"
mkdir -p "$out"
status=0
for b in "$build"/bin/bench_*; do
  [[ -x "$b" ]] || continue
  name=$(basename "$b")
  [[ $name == bench_screens ]] && continue  # run by the table, state by state
  echo "== $name"
  "$b" --benchmark_out="$out/$name.json" --benchmark_out_format=json || status=1
done
echo "== screens, snapshot, whole run"
python3 "$(dirname "$0")/bench-table.py" "$build" "$out" "$previous" || status=1
exit $status
