#!/usr/bin/env bash
# Starts the desktop game from a build folder; without a desktop host (or without a
# display) it runs the headless driver on a short demo script instead and says so.
set -eu
build=${1:-build}
if [[ -x "$build/bin/tressoria" && -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec "$build/bin/tressoria"
fi
echo "play: no desktop window available here; running the headless demo script instead"
exec "$build/bin/tressoria-headless" --script "$(dirname "$0")/demo.script"
