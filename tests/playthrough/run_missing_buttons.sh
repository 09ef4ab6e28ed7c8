#!/usr/bin/env bash
# The first play-through of playthrough.script, title to showcase and home, once
# for each screen with the pictures of its buttons (and what is touched in
# their place: the girl, the style, the comb) missing from the pack: each gets a
# placeholder that can still be touched, named once, and the round ends as usual.
#   run_missing_buttons.sh DRIVER ASSETS_DIR
set -u
driver=$(realpath "$1")
assets=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed -n '/^# ---- round 1/,/^# ---- round 2/p' "$here/playthrough.script" | grep -v '^shot ' >"$work/round.script"

# (Round 1 plays girl 1: her style cards are her own, under girl1/.)
#      screen                   its pictures, | between
cases=(MainScene               "main Scene/play.png|main Scene/More-Games.png|main Scene/Rate-Us.png"
       CharacterSelectionScene "Character Selection/1.png|Character Selection/backward1.png|Character Selection/forward1.png"
       HairSelectionScene      "girl1/hair selection/1.png|girl1/hair selection/2.png|girl1/hair selection/3.png"
       HairStyleScene          "hairstyle/button/1.png|hairstyle/button/2.png|hairstyle/button/button.png|hairstyle/comb.png|next.png|hairstyle/zoom/delet.png|hairstyle/zoom/up1.png|hairstyle/zoom/r1.png"
       MakeUpScene             "makeup scene/arrow.png|next.png"
       LastScene               "last scene/home.png|last scene/replay.png")

play() {
  local screen=$1 pictures=$2 pack=$work/pack-$1 why=""
  cp -rs "$assets" "$pack"
  IFS='|' read -ra missing <<<"$pictures"
  for p in "${missing[@]}"; do rm "$pack/$p" || why="$why; $p is not in the pack"; done
  "$driver" --assets "$pack" --writable "$work/w-$screen" --size 320x480 \
    --script "$work/round.script" >"$work/$screen.out" 2>"$work/$screen.err"
  local status=$?
  [[ $status -eq 0 ]] || why="$why; exited $status: $(tail -1 "$work/$screen.err")"
  grep -q '^keepsake saved: ' "$work/$screen.out" || why="$why; no keepsake"
  for p in "${missing[@]}"; do
    n=$(grep -c -x -F "picture missing: $p; a 64x64 placeholder stands in" "$work/$screen.out")
    [[ $n -eq 1 ]] || why="$why; $p named $n times"
  done
  [[ -z $why ]] || echo "FAIL: pictures of $screen missing$why"
}
export -f play
export driver assets work

for ((i = 0; i < ${#cases[@]}; i += 2)); do printf '%s\0%s\0' "${cases[i]}" "${cases[i + 1]}"; done |
  xargs -0 -n 2 -P "$(nproc)" bash -c 'play "$0" "$1"' >"$work/results"
if grep -q . "$work/results"; then
  grep . "$work/results"
  exit 1
fi
echo "every screen played on with its buttons' pictures missing ($((${#cases[@]} / 2)) screens)"
