#!/usr/bin/env bash
# Starts the desktop game TIMES times on the current X display under openbox, a
# window manager that frames its windows and reports the frame's borders, and
# prints the place the game kept after each start ("[place] x y w h full").
# usage: starts_under_window_manager.sh OPENBOX GAME DATA TIMES
set -u
openbox=$1 game=$2 data=$3 times=$4
wm_log=$(mktemp)
wm=
trap 'kill $wm 2>/dev/null; wait $wm 2>/dev/null; rm -f "$wm_log"' EXIT
claimed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
# Ready once it has claimed the display as its own. On a small, busy machine
# that can take many seconds, so the wait ends early only if openbox has quit;
# on a busy machine it has been seen to quit at once without a word, so it is
# started again, a few times, before the run counts as without it.
said=
for attempt in 1 2 3; do
  "$openbox" --sm-disable >/dev/null 2>"$wm_log" &
  wm=$!
  for _ in $(seq 1200); do
    claimed && break
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.05
  done
  claimed && break
  wait "$wm" 2>/dev/null
  said="$said (start $attempt, status $?) $(cat "$wm_log")"
done
if claimed; then
  echo "[wm] running"
else
  echo "[wm] not running; openbox said:$said"
fi
for _ in $(seq "$times"); do
  "$game" --writable "$data" --frames 20 || exit 1
  echo "[place] $(cat "$data/window.txt")"
done
