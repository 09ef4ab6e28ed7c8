#!/usr/bin/env bash
# Starts the desktop game from a build folder. Without a desktop host or a display
# it plays a short real game on the headless driver instead (title, Play, the
# choices, comb strokes, hairpins, the decorating tools, the make-up table) and
# keeps a shot of each step in BUILD/demo/.
set -eu
build=${1:-build}
if [[ -x "$build/bin/tressoria" && -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec "$build/bin/tressoria"
fi
demo="$build/demo"
echo "play: no window here; playing a short game on the headless driver, shots in $demo/"
rm -rf "$demo"
python3 "$(dirname "$0")/demo_player.py" "$build/bin/tressoria-headless" "$demo"
