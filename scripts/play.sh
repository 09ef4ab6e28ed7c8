#!/usr/bin/env bash
# Starts the desktop game from a build folder. Without a desktop host or a display
# it plays a short real game on the headless driver instead (title, Play, the
# choices, comb strokes, hairpins, the decorating tools, the make-up table) and
# keeps a shot of each step in BUILD/demo/. Builds only what it runs and the
# asset pack (the build folder must be configured).
#   play.sh [BUILD [JOBS]]
set -eu
build=${1:-build}
jobs=${2:-$(nproc)}
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]] &&
   cmake --build "$build" -j "$jobs" --target tressoria assets; then
  exec "$build/bin/tressoria"
fi
cmake --build "$build" -j "$jobs" --target tressoria-headless assets
demo="$build/demo"
echo "play: no window here; playing a short game on the headless driver, shots in $demo/"
rm -rf "$demo"
python3 "$(dirname "$0")/demo_player.py" "$build/bin/tressoria-headless" "$demo"
