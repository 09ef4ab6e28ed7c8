#!/usr/bin/env bash
# The headless driver as a program sees it: its output lines, its JSON dump and
# its exit status for good and malformed scripts.
set -u
driver=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

out=$("$driver" --writable "$work/w" --script "$here/lifecycle.script" 2>"$work/err")
status=$?
[[ $status -eq 0 ]] || fail "lifecycle script exited $status: $(cat "$work/err")"
expected=(
  "[scene] MainScene"
  "[bridge] showAddBanner"
  "[bridge] showExitDialogue"
  "You pressed back button"
  "[bridge] showExitDialogue missing"
  "You pressed back button"
  "[audio] music-pause"
  "[audio] music-resume"
)
# The expected lines appear in this order (other lines may come between).
rest=$out
for line in "${expected[@]}"; do
  pos=$(grep -n -F -x -m1 -- "$line" <<<"$rest" | cut -d: -f1)
  if [[ -z "$pos" ]]; then fail "missing line in order: $line"; break; fi
  rest=$(tail -n +$((pos + 1)) <<<"$rest")
done
json=$(grep '^{' <<<"$out" | tail -1)
python3 - "$json" <<'PY' || fail "dump is not what it should be"
import json, sys
d = json.loads(sys.argv[1])
assert d["scene"] == "MainScene", d["scene"]
assert d["window"] == [640, 960]
assert d["frame"] == 10, d["frame"]  # frames in the background do not count
assert d["statics"]["CharacterSelectionScene::charSelected"] == 2
assert d["statics"]["HairStyleScene::diamonds"][0] == 1
tree = d["tree"]
assert tree["type"] == "Scene"
screen = tree["children"][0]
assert screen["type"] == "MainScene"
for key in ("name", "type", "tag", "z", "visible", "opacity", "position", "anchor", "size",
            "scale", "rotation", "flipX", "world", "box", "children"):
    assert key in screen, key
PY

# Malformed lines stop the driver with status 2 and the line number; nothing after runs.
while IFS='|' read -r script line; do
  printf '%b' "$script" >"$work/bad.script"
  timeout 60 "$driver" --writable "$work/w" --script "$work/bad.script" >"$work/out" 2>"$work/err"
  status=$?
  [[ $status -eq 2 ]] || fail "'$script' exited $status, not 2"
  grep -q "^script:$line: " "$work/err" || fail "'$script': no script:$line: message ($(cat "$work/err"))"
  grep -q "after" "$work/out" && fail "'$script': a line after the malformed one ran"
done <<'CASES'
frames 1\nfrobnicate\ndump -\n# after|2
tap 10\n# after|1
frames -3\n# after|1
wait soon|1
drag 0 0 10 10 0|1
set NoSuch::thing 1|1
set CharacterSelectionScene::charSelected two|1
bridge showAddBanner maybe|1
bridge isInterstialOpen maybe|1
bridge noSuchMethod present|1
surface 0 960|1
\n\n# comment\nback extra|4
wait 1e30|1
wait 1\x005|1
frames 1\x002|1
tap 10\x00 20|1
set LoadingScene::currentTime nan|1
set LoadingScene::currentTime inf|1
set CharacterSelectionScene::charSelected 2\x007|1
quit now|1
frames 9223372036854775807|1
frames 1892160001|1
drag 0 0 1 1 9223372036854775807|1
drag 0 0 1 1 1892160001|1
expect-scene Main\x00Scene|1
shot a\x00b.png|1
dump -\x00x|1
frames 1\nbridge showAddBanner\x00 present|2
CASES

# A script that cannot be read whole is not a finished one: status 2 with the
# line it could not read and why, and nothing of it passes for done.
long=$(head -c 70000 /dev/zero | tr '\0' 'a')
printf 'frames 1\n# %s\n' "$long" >"$work/long.script"
printf 'frames 1\n%s' "$long" >"$work/long-last.script"
mkdir -p "$work/folder.script"
while IFS='|' read -r script line why; do
  timeout 60 "$driver" --writable "$work/w" --script "$script" >"$work/out" 2>"$work/err"
  status=$?
  [[ $status -eq 2 ]] || fail "script $script exited $status, not 2"
  grep -q "^script:$line: .*$why" "$work/err" || fail "script $script: no script:$line: message saying $why ($(head -c 300 "$work/err"))"
done <<CASES
$work/folder.script|1|Is a directory
/proc/self/mem|1|cannot read the script (Input/output error)
/dev/zero|1|line longer than 65536 bytes
$work/long.script|2|line longer than 65536 bytes
$work/long-last.script|2|line longer than 65536 bytes
CASES
# The last line needs no newline; a line of 64 KiB is still a line.
printf 'frames 1\n# %s\nexpect-scene MainScene' "${long:0:65000}" >"$work/s"
"$driver" --writable "$work/w" --script "$work/s" >/dev/null 2>"$work/err" ||
  fail "a script of long lines ending without a newline failed: $(cat "$work/err")"
printf 'expect-scene Nowhere' >"$work/s"
"$driver" --writable "$work/w" --script "$work/s" >/dev/null 2>&1
[[ $? -eq 1 ]] || fail "a last line without a newline did not run"

# expect-scene fails with status 1; quit stops at once with 0.
printf 'expect-scene HairStyleScene\n' >"$work/s"
"$driver" --writable "$work/w" --script "$work/s" >/dev/null 2>&1
[[ $? -eq 1 ]] || fail "expect-scene of another screen did not exit 1"
printf 'quit\nexpect-scene Nowhere\n' >"$work/s"
"$driver" --writable "$work/w" --script "$work/s" >/dev/null 2>&1
[[ $? -eq 0 ]] || fail "quit did not stop with 0"

# A shot right after the surface is made again shows the current frame, not a blank one.
printf 'frames 30\nsurface 320 480\nshot %s\n' "$work/after-surface.png" >"$work/s"
if "$driver" --writable "$work/w" --script "$work/s" 2>&1 | grep -q 'drawing nothing'; then
  if [[ -n "${TRESSORIA_CI:-}" ]]; then fail "shot after surface: no GLES2 through EGL (required under CI)"
  else echo "SKIP: shot after surface: no GLES2 through EGL"; fi
else
  read -r w h colours < <(python3 "$here/png_colours.py" "$work/after-surface.png")
  [[ "$w $h" == "320 480" ]] || fail "a shot after surface 320 480 was ${w}x${h}"
  [[ ${colours:-0} -gt 1 ]] || fail "a shot after surface was blank"
fi
# A shot that cannot be written says so with exit status 1.
printf 'shot %s\n' "$work/no/such/dir/x.png" >"$work/s"
"$driver" --writable "$work/w" --script "$work/s" >/dev/null 2>"$work/err"
[[ $? -eq 1 ]] || fail "an unwritable shot did not exit 1"
grep -q "shot: " "$work/err" || fail "an unwritable shot gave no message: $(cat "$work/err")"

# --start opens a screen directly; an unknown one is refused.
printf 'expect-scene HairStyleScene\n' >"$work/s"
"$driver" --writable "$work/w" --start HairStyleScene --script "$work/s" | grep -q -x '\[bridge\] hideAddBanner' ||
  fail "--start HairStyleScene did not build that screen"
"$driver" --writable "$work/w" --start Nowhere --script "$work/s" >/dev/null 2>&1
[[ $? -eq 2 ]] || fail "--start with an unknown screen was accepted"

# --set writes shared statics before the first screen is built; bad ones are refused.
printf 'dump -\n' >"$work/s"
json=$("$driver" --writable "$work/w" --set CharacterSelectionScene::charSelected=3 \
  --set HairStyleScene::diamonds=1,1,0,0,0,0 --start MakeUpScene --script "$work/s" | grep '^{' | tail -1)
python3 - "$json" <<'PY' || fail "--set did not reach the first screen"
import json, sys
d = json.loads(sys.argv[1])
assert d["scene"] == "MakeUpScene", d["scene"]
assert d["statics"]["CharacterSelectionScene::charSelected"] == 3
assert d["statics"]["HairStyleScene::diamonds"][:2] == [1, 1]
PY
for bad in NoSuch::thing=1 CharacterSelectionScene::charSelected=two \
           CharacterSelectionScene::charSelected =3; do
  "$driver" --writable "$work/w" --set "$bad" --script "$work/s" >"$work/out" 2>"$work/err"
  [[ $? -eq 2 ]] || fail "--set $bad was accepted"
  grep -q -E -- '--set takes|cannot set' "$work/err" || fail "--set $bad: no message saying why"
  [[ -s "$work/out" ]] && fail "--set $bad: the game started anyway"
done

# --help: the usage line as documented, every option and every script command; an
# unknown option is refused with a message naming it.
help=$("$driver" --help)
[[ $? -eq 0 ]] || fail "--help did not exit 0"
# Options are only ever added: the documented ones come first, in their order.
usage_line=$(head -1 <<<"$help")
[[ "$usage_line" == "usage: tressoria-headless [--assets DIR] [--writable DIR] [--size WxH] [--start SCREEN] [--set NAME=VALUE]... [--script FILE|-]"* &&
   "$usage_line" == *" | --help" ]] ||
  fail "--help usage line is not the documented one: $(head -1 <<<"$help")"
for word in --assets --writable --size --start --set --script --help frames wait down move up \
            tap drag back background foreground surface bridge set dump shot expect-scene quit; do
  grep -q -E -- "^  ([a-z|-]*\|)?$word([ |]|\$)" <<<"$help" || fail "--help does not list $word"
done
"$driver" --writable "$work/w" --frobnicate >"$work/out" 2>"$work/err"
[[ $? -eq 2 ]] || fail "an unknown option was accepted"
grep -q -- "unknown option --frobnicate" "$work/err" || fail "no message for an unknown option"
[[ -s "$work/out" ]] && fail "the game started despite an unknown option"

# Standard input, answered line by line.
answer=$(printf 'dump -\nquit\n' | "$driver" --writable "$work/w" --script - | grep -c '^{')
[[ $answer -eq 1 ]] || fail "dump - on standard input wrote $answer objects"

# A walk through the screens that exist finds every picture, particle file and sound.
out=$("$driver" --writable "$work/w" --script "$here/walk.script" 2>"$work/err")
status=$?
[[ $status -eq 0 ]] || fail "walk script exited $status: $(cat "$work/err")"
missing=$(grep -E 'missing:|cannot be decoded|particle definition (missing|malformed)' <<<"$out")
[[ -z "$missing" ]] || fail "assets missing on the walk: $missing"

# The monkey: the same seed sends the same events, so a failure replays from its seed.
for run in 1 2; do
  rm -rf "$work/m"  # the same fresh folder each time: its name shows in the log
  "$driver" --writable "$work/m" --size 64x96 --start HairStyleScene --monkey 300 --seed 11 |
    sed -E 's/peak memory [0-9]+ KiB//' >"$work/monkey$run"
done
grep -q '^\[monkey\] events 300, ' "$work/monkey1" || fail "the monkey printed no summary line"
cmp -s "$work/monkey1" "$work/monkey2" || fail "the same monkey seed gave different runs"
"$driver" --list-screens | grep -q -x HairStyleScene || fail "--list-screens did not list HairStyleScene"

[[ $failures -eq 0 ]] && echo "driver tests passed"
exit $((failures > 0))
