#!/usr/bin/env bash
# Starts the desktop game TIMES times on the current X display under openbox, a
# window manager that frames its windows and reports the frame's borders, and
# prints the place the game kept after each start ("[place] x y w h full").
# usage: starts_under_window_manager.sh OPENBOX GAME DATA TIMES
set -u
openbox=$1 game=$2 data=$3 times=$4
"$openbox" --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null; wait $wm 2>/dev/null' EXIT
# Ready once it has claimed the display as its own.
for _ in $(seq 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && echo "[wm] running"
for _ in $(seq "$times"); do
  "$game" --writable "$data" --frames 20 || exit 1
  echo "[place] $(cat "$data/window.txt")"
done
