#!/usr/bin/env bash
# Her album through the driver, as a child and a parent use it: keepsakes appear
# newest first, open, turn and close; one is let go in two steps and can come
# back; a copy leaves only after the parental gate; junk in the folder, a full
# disk and the newest-30 rule change nothing she sees.
#   run_album_tests.sh DRIVER
set -u
driver=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run NAME WRITABLE [OPTION...]: runs the script on standard input; the output is
# left in $work/NAME.out, the last dump in $work/NAME.json.
run() {
  local name=$1 writable=$2
  shift 2
  "$driver" --writable "$writable" "$@" --script - >"$work/$name.out" 2>"$work/$name.err"
  local status=$?
  [[ $status -eq 0 ]] || fail "$name: the driver exited $status: $(cat "$work/$name.err")"
  grep '^{' "$work/$name.out" | tail -1 >"$work/$name.json"
}
# check NAME PYTHON: runs PYTHON with `d` the last dump of NAME and `node(name)`.
check() {
  local name=$1 code=$2
  python3 - "$work/$name.json" <<PY || fail "$name: the dump is not what it should be"
import json, sys
d = json.load(open(sys.argv[1]))
def node(name, n=None):
    n = n or d["tree"]
    if n.get("name") == name: return n
    for c in n.get("children", []):
        f = node(name, c)
        if f: return f
    return None
def thumbnails():
    out, i = [], 1
    while node("thumbnail%d" % i):
        out.append(node("thumbnail%d" % i)["picture"].rsplit("/", 1)[1]); i += 1
    return out
$code
PY
}
count() { grep -c -F -- "$2" "$work/$1.out"; }
# check_each NAME WHY PYTHON: runs PYTHON with `dumps` every dump of NAME, in
# order, and `node(d, name)`; fails saying WHY.
check_each() {
  local name=$1 why=$2 code=$3
  grep '^{' "$work/$name.out" >"$work/$name.all"
  python3 - "$work/$name.all" <<PY || fail "$name: $why"
import json, sys
dumps = [json.loads(l) for l in open(sys.argv[1])]
def node(d, name, n=None):
    n = n or d["tree"]
    if n.get("name") == name: return n
    for c in n.get("children", []):
        f = node(d, name, c)
        if f: return f
$code
PY
}
# A real showcase keeps keepsake N of the folder (girl, style from the number), once
# its star burst has run out.
showcase() {
  printf 'wait 2.5\n' | "$driver" --writable "$1" --start LastScene \
    --set CharacterSelectionScene::charSelected=$(( ($2 % 3) + 1 )) \
    --set HairSelectionScene::HairSelected=$(( ($2 % 3) + 1 )) --script - >/dev/null
}

# ---- the empty album: the empty frame, no thumbnail; back leads to the title ------
run empty "$work/empty" --start AlbumScene <<'S'
wait 0.5
dump -
tap 70 890
wait 0.6
expect-scene MainScene
S
check empty 'assert node("emptyFrame")["visible"] and thumbnails() == [], thumbnails()'

# ---- from the showcase: her new keepsake on top, back to the same showcase --------
w=$work/three
for n in 1 2; do showcase "$w" $n; done
run showcase "$w" --start LastScene <<'S'
wait 2.5
tap 570 304
wait 1
expect-scene AlbumScene
dump -
tap 70 890
wait 1
expect-scene LastScene
wait 1
S
check showcase 'assert thumbnails() == ["003.thumb.png", "002.thumb.png", "001.thumb.png"], thumbnails()
assert not node("emptyFrame")["visible"]'
[[ $(count showcase "keepsake saved:") -eq 1 ]] || fail "the showcase seen again kept a second keepsake"
[[ -f $w/keepsakes/003.thumb.png ]] || fail "no thumbnail beside the keepsake"

# ---- the album tapped before the showcase has kept her: she is kept first, so the
# album shows her on top and nothing the keep-30 rule has let go ---------------------
early=$work/early
mkdir -p "$early/keepsakes"
for n in $(seq -w 1 30); do cp "$w/keepsakes/001.png" "$early/keepsakes/0$n.png"; done
run early "$early" --start LastScene <<'S'
wait 0.3
tap 570 304
wait 1
expect-scene AlbumScene
tap 110 720
dump -
S
check early 'shown = thumbnails()
assert len(shown) == 30 and shown[0] == "031.thumb.png" and "001.thumb.png" not in shown, shown'
[[ $(count early "keepsake cannot be shown") -eq 0 ]] || fail "early: the album showed a keepsake that was let go"
[[ $(count early "keepsake saved:") -eq 1 ]] || fail "early: the showcase did not keep her before the album"

# ---- from the title, and back to it -------------------------------------------------
run title "$w" <<'S'
wait 0.5
tap 575 62
wait 1
expect-scene AlbumScene
tap 70 890
wait 1
expect-scene MainScene
S

# ---- open, swipe, arrows, close -----------------------------------------------------
run look "$w" --start AlbumScene <<'S'
wait 0.5
tap 110 720
dump -
drag 450 530 150 530
dump -
tap 592 530
dump -
drag 150 530 450 530
dump -
tap 20 200
dump -
S
check_each look "opening, turning and closing went wrong" '
def opened(d):
    p = node(d, "openPicture")
    return p["picture"].rsplit("/", 1)[1] if p and node(d, "viewer")["visible"] else None
assert [opened(d) for d in dumps] == ["003.png", "002.png", "001.png", "002.png", None], \
    [opened(d) for d in dumps]
assert not node(dumps[0], "previousArrow")["visible"] and node(dumps[0], "nextArrow")["visible"]
assert not node(dumps[2], "nextArrow")["visible"]
assert not node(dumps[0], "copyButton")["visible"]  # this driver was given no folder for copies
'
[[ $(count look "[audio] effect sounds vanitoria/sparkle.mp3") -eq 1 ]] || fail "opening gave no sparkle"

# ---- the back key: it steps back out of a let-go, then out of the open picture;
# only on the grid does it ask whether to leave the game ------------------------------
run backkey "$w" --start AlbumScene <<'S'
wait 0.5
tap 110 720
tap 190 95
dump -
back
dump -
back
dump -
back
wait 0.1
S
check_each backkey "the back key did not step back one view at a time" '
seen = [(node(d, "viewer")["visible"], node(d, "confirmButton")["visible"]) for d in dumps]
assert seen == [(True, True), (True, False), (False, False)], seen
'
[[ $(count backkey "[bridge] showExitDialogue") -eq 1 ]] || fail "backkey: the exit dialogue was not asked for once, on the grid"
[[ -f $w/keepsakes/003.png ]] || fail "backkey: the back key let a keepsake go"

# ---- letting go: the bin, then the tick on the shaking picture; undo; leave ---------
run letgo "$w" --start AlbumScene <<'S'
wait 0.5
tap 320 720
tap 190 95
tap 320 530
dump -
tap 190 95
wait 0.6
tap 320 530
wait 0.1
dump -
S
[[ -f $w/keepsakes/002.png ]] && fail "the keepsake is still on disk after the confirm"
[[ -f $w/keepsakes/002.thumb.png ]] && fail "the thumbnail is still on disk after the confirm"
grep '^{' "$work/letgo.out" | head -1 >"$work/letgo.json"
check letgo 'assert thumbnails() == ["003.thumb.png", "002.thumb.png", "001.thumb.png"], "a quick second tap let it go"'
grep '^{' "$work/letgo.out" | tail -1 >"$work/letgo.json"
check letgo 'assert thumbnails() == ["003.thumb.png", "001.thumb.png"], thumbnails()
assert node("undoButton")["visible"] and not node("viewer")["visible"]'

run undo "$w" --start AlbumScene <<'S'
wait 0.5
tap 320 720
tap 190 95
wait 0.6
tap 320 530
tap 570 890
wait 0.1
dump -
S
check undo 'assert thumbnails() == ["003.thumb.png", "001.thumb.png"], thumbnails()
assert not node("undoButton")["visible"]'
[[ -f $w/keepsakes/001.png && -f $w/keepsakes/001.thumb.png ]] || fail "undo did not bring the keepsake back"
[[ $(count undo "keepsake back: $w/keepsakes/001.png") -eq 1 ]] || fail "no line for the keepsake that came back"

# ---- numbering after deletes: the next keepsake is the newest number plus one -------
showcase "$w" 4
[[ -f $w/keepsakes/004.png && ! -f $w/keepsakes/002.png ]] || fail "a deleted number was filled: $(ls "$w/keepsakes")"
run numbered "$w" --start AlbumScene <<'S'
wait 0.5
dump -
S
check numbered 'assert thumbnails() == ["004.thumb.png", "003.thumb.png", "001.thumb.png"], thumbnails()'

# ---- a copy, only after the parental gate ------------------------------------------
# The gate's keys (ParentalGate::digitAt, okAt) and the taps that type NUMBER, then OK.
key() {
  case $1 in
    0) echo "320 252" ;;
    ok) echo "408 252" ;;
    *) echo "$(( 232 + ($1 - 1) % 3 * 88 )) $(( 510 - ($1 - 1) / 3 * 86 ))" ;;
  esac
}
answer() {
  local digits=$1 i
  for (( i = 0; i < ${#digits}; i++ )); do echo "tap $(key "${digits:i:1}")"; done
  echo "tap $(key ok)"
}
copies=$work/copies
run copy "$w" --start AlbumScene --copies "$copies" <<'S'
wait 0.5
tap 110 720
dump -
tap 450 95
wait 1
# not a grown-up: the lock is held, the keys are tapped at random, then OK
down 320 420
wait 3.2
up 320 420
tap 232 510
tap 408 252
wait 1
S
[[ -e $copies/Tressoria-004.png ]] && fail "a copy was kept before the gate was passed"
check copy 'assert node("copyButton")["visible"]'
task=$(grep -m1 -o 'ParentalGate [0-9] x [0-9]' "$work/copy.out")
[[ -n $task ]] || fail "the gate showed no task: $(grep overlay "$work/copy.out")"
read -r _ a _ b <<<"$task"
run copy2 "$w" --start AlbumScene --copies "$copies" < <(
  printf 'wait 0.5\ntap 110 720\ntap 450 95\nwait 0.5\n'
  answer $(( a * b ))
  printf 'wait 0.2\n')
cmp -s "$copies/Tressoria-004.png" "$w/keepsakes/004.png" || fail "no copy after the gate: $(ls "$copies" 2>&1)"
[[ $(count copy2 "[copy] kept $copies/Tressoria-004.png") -eq 1 ]] || fail "the copy was not reported"

# ---- what else lies in the folder ---------------------------------------------------
j=$work/junk
for n in 1 2 3; do showcase "$j" $n; done
head -c 300 "$j/keepsakes/002.png" >"$j/keepsakes/002.cut" && mv "$j/keepsakes/002.cut" "$j/keepsakes/002.png"
echo "not a picture" >"$j/keepsakes/005.png"
echo "not a picture" >"$j/keepsakes/003.thumb.png"
touch -d '+1 hour' "$j/keepsakes/003.thumb.png"  # newer than its keepsake, but broken
echo "a note" >"$j/keepsakes/notes.txt"
mkdir "$j/keepsakes/007.png"
run junk "$j" --start AlbumScene <<'S'
wait 1
dump -
S
check junk 'assert thumbnails() == ["003.thumb.png", "001.thumb.png"], thumbnails()'
for line in "keepsake cannot be shown: $j/keepsakes/005.png" \
            "keepsake cannot be shown: $j/keepsakes/002.png" \
            "keepsake thumbnail made again: $j/keepsakes/003.thumb.png" \
            "keepsake album: not a keepsake, left as it is: $j/keepsakes/notes.txt"; do
  [[ $(count junk "$line") -eq 1 ]] || fail "not once: $line"
done
python3 -c "import sys; assert open(sys.argv[1],'rb').read(8) == b'\x89PNG\r\n\x1a\n'" \
  "$j/keepsakes/003.thumb.png" || fail "the broken thumbnail was not made again"

# ---- a full disk while thumbnails are made: no torn file, the album opens all the same
f=$work/full
for n in 1 2; do showcase "$f" $n; done
rm -f "$f"/keepsakes/*.thumb.png
(
  trap '' XFSZ
  ulimit -f 8  # 8 KiB: no thumbnail fits
  run fulldisk "$f" --start AlbumScene <<'S'
wait 1
dump -
S
)
check fulldisk 'assert thumbnails() == ["002.thumb.png", "001.thumb.png"], thumbnails()'
leftovers=$(ls "$f/keepsakes" | grep -v -x -E '00[12]\.png')
[[ -z $leftovers ]] || fail "the full disk left files behind: $leftovers"
[[ $(grep -c "keepsake thumbnail cannot be kept: " "$work/fulldisk.out") -eq 2 ]] || fail "no line for the thumbnails that could not be kept"

# ---- 31 showcases keep 30, the newest first -----------------------------------------
m=$work/many
showcase "$m" 1
for n in $(seq -f '%03g' 2 30); do
  cp -p "$m/keepsakes/001.png" "$m/keepsakes/$n.png"
  cp -p "$m/keepsakes/001.thumb.png" "$m/keepsakes/$n.thumb.png"
done
showcase "$m" 31
run many "$m" --start AlbumScene <<'S'
wait 1
dump -
S
check many 'names = thumbnails()
assert len(names) == 30 and names[0] == "031.thumb.png" and names[-1] == "002.thumb.png", names'
[[ -f $m/keepsakes/001.png || -f $m/keepsakes/001.thumb.png ]] && fail "the oldest keepsake or its thumbnail stayed"

exit $((failures > 0))
