#!/usr/bin/env bash
# A long monkey: TOTAL events shared out over every screen (so each screen gets
# TOTAL / screens), in rounds of at most 50 000 events a process so a failure
# names a seed that replays quickly. Prints every round's summary and a total.
#   soak.sh DRIVER TOTAL [ASSETS_DIR]
set -u
driver=$1
total=$2
assets=${3:-}
here=$(cd "$(dirname "$0")/.." && pwd)
screens=$("$driver" --list-screens | wc -l)
per_round=50000
rounds=$(( (total + per_round * screens - 1) / (per_round * screens) ))
each=$(( (total + rounds * screens - 1) / (rounds * screens) ))
sent=0 failed=0 start=$(date +%s)
for ((r = 0; r < rounds; r++)); do
  out=$("$here/tests/platform/headless/run_monkey.sh" "$driver" "$each" "$assets" $((1000 + r * screens)))
  status=$?
  grep -v '^\[monkey\] total' <<<"$out"
  n=$(grep '^\[monkey\] total' <<<"$out" | sed -E 's/.* ([0-9]+) events.*/\1/')
  sent=$((sent + ${n:-0}))
  [[ $status -eq 0 ]] || failed=$((failed + 1))
done
echo "[soak] $sent events in $rounds rounds over $screens screens, $failed failed rounds, $(( $(date +%s) - start )) s"
exit $((failed > 0))
