#!/usr/bin/env bash
# The monkey from every screen the registry knows, side by side: EVENTS random
# events each on a small surface (drawing is most of the cost), its own seed per
# screen. Prints each screen's summary line and one total; a screen that crashes,
# trips a sanitizer or logs an error line fails, with the line that replays it.
#   run_monkey.sh [--share-cores] DRIVER EVENTS [ASSETS_DIR] [FIRST_SEED]
# --share-cores: EVENTS is what each screen gets when every screen has a processor
# of its own; with fewer processors each gets its share (at least 1000), so the
# run takes about as long on a small machine as on a large one, and the same
# processor count always sends the same events (make soak sends the long runs).
set -u
share_cores=
if [[ ${1:-} == --share-cores ]]; then
  share_cores=1
  shift
fi
driver=$1
events=$2
assets=${3:-}
first_seed=${4:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mapfile -t screens < <("$driver" --list-screens)
[[ ${#screens[@]} -gt 0 ]] || { echo "FAIL: the driver lists no screens"; exit 1; }
cores=$(nproc)
if [[ -n $share_cores && $cores -lt ${#screens[@]} ]]; then
  events=$((events * cores / ${#screens[@]}))
  ((events < 1000)) && events=1000
  echo "[monkey] $cores processors for ${#screens[@]} screens: $events events a screen"
fi

run_one() {
  local screen=$1 seed=$2
  local args=(--writable "$work/w-$screen" --size 64x96 --start "$screen"
              --monkey "$events" --seed "$seed")
  [[ -n "$assets" ]] && args+=(--assets "$assets")
  "$driver" "${args[@]}" >"$work/$screen.out" 2>"$work/$screen.err"
  local status=$?
  echo $status >"$work/$screen.status"
}
export -f run_one
export driver events assets work
# The processes side by side are the parallelism: the GL driver draws in each
# process's own thread instead of waking a pool of its own for every frame
# (the same pixels, half the processor time).
export LP_NUM_THREADS=${LP_NUM_THREADS:-0}

seed=$first_seed
for screen in "${screens[@]}"; do
  echo "$screen $seed"
  seed=$((seed + 1))
done | xargs -P "$cores" -n 2 bash -c 'run_one "$0" "$1"'

failures=0 total=0 peak=0 errors=0
for screen in "${screens[@]}"; do
  status=$(cat "$work/$screen.status" 2>/dev/null || echo 99)
  summary=$(grep '^\[monkey\] events' "$work/$screen.out" | tail -1)
  echo "$screen: ${summary:-no summary}"
  if [[ $status -ne 0 || -z "$summary" ]]; then
    failures=$((failures + 1))
    echo "FAIL: monkey from $screen exited $status"
    grep -E '^\[monkey\] (failed|error)' "$work/$screen.out" | head -5
    grep -E 'ERROR|SUMMARY|runtime error' "$work/$screen.err" | head -5
    tail -3 "$work/$screen.err"
    continue
  fi
  n=$(sed -E 's/.*events ([0-9]+),.*/\1/' <<<"$summary")
  kib=$(sed -E 's/.*peak memory ([0-9]+) KiB.*/\1/' <<<"$summary")
  e=$(sed -E 's/.*errors ([0-9]+),.*/\1/' <<<"$summary")
  total=$((total + n)); errors=$((errors + e))
  ((kib > peak)) && peak=$kib
done
echo "[monkey] total: ${#screens[@]} screens, $total events, $failures failed screens (crash, sanitizer report or error line), $errors error lines, peak memory $peak KiB"
exit $((failures > 0))
