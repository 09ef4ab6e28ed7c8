#!/usr/bin/env bash
# Plays the three play-throughs of playthrough.script in the headless driver and
# checks how they went: the script ran to its end, every round ended on the
# showcase with a keepsake, and no line reports a missing or broken file or a
# failed save. Shots of every screen are left in OUTDIR.
#   run_playthrough.sh DRIVER OUTDIR
set -u
driver=$(realpath "$1")
out=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out"
mkdir -p "$out"
cd "$out" || exit 1

"$driver" --writable "$out/writable" --script "$here/playthrough.script" >log.txt 2>err.txt
status=$?
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
[[ $status -eq 0 ]] || fail "the driver exited $status: $(cat err.txt)"

showcases=$(grep -c -x '\[scene\] LastScene fade 0.1' log.txt)
[[ $showcases -eq 3 ]] || fail "$showcases showcases instead of 3"
keepsakes=$(grep -c '^keepsake saved: ' log.txt)
[[ $keepsakes -eq 3 ]] || fail "$keepsakes keepsakes saved instead of 3"
errors=$(grep -E -i 'missing|cannot|could not|malformed|error|failed' log.txt | grep -v '^\[bridge\]')
[[ -z "$errors" ]] || fail "error lines: $errors"
for girl in 1 2 3; do
  grep -q "^HairSelectionScene::HairSelected $girl\$" log.txt || fail "style $girl never chosen"
done
shots=$(ls ./*.png 2>/dev/null | wc -l)
[[ $shots -eq 22 ]] || fail "$shots shots instead of 22"

if [[ $failures -eq 0 ]]; then
  echo "play-through passed: $shots shots in $out"
else
  echo "the driver's output is in $out/log.txt"
fi
exit $((failures > 0))
