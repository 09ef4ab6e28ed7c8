#!/usr/bin/env bash
# The layering check holds on the repository, and it catches each kind of
# forbidden include on a one-file tree: the engine reaching up, a host reaching
# past the entry, and a game folder reaching up or sideways across its floors.
set -u
here=$(cd "$(dirname "$0")" && pwd)
check=$here/check_layers.sh
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

out=$("$check") || fail "the repository breaks a layering rule:"$'\n'"$out"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# FILE|LINE|expected status
while IFS='|' read -r file line want; do
  rm -rf "$work/tree" && mkdir -p "$work/tree/$(dirname "$file")"
  printf '%s\n' "$line" >"$work/tree/$file"
  out=$("$check" "$work/tree")
  got=$?
  [[ $got -eq $want ]] || fail "$file with '$line': status $got, not $want ($out)"
  if [[ $want -eq 1 ]]; then grep -q "^$file:1: " <<<"$out" || fail "$file: not named ($out)"; fi
done <<'CASES'
engine/scene/Node.cpp|#include "Classes/screens/MainScene.h"|1
engine/base/Log.h|  #  include "platform/desktop/SdlWindow.h"|1
engine/render/Gl.cpp|#include <SDL.h>|1
engine/bridge/JavaCall.cpp|#include <jni.h>|1
engine/render/Renderer.cpp|#include <GLES2/gl2.h>|0
platform/headless/main.cpp|#include "Classes/app/ScreenRegistry.h"|1
platform/desktop/main.cpp|#include "Classes/app/AppEntry.h"|0
platform/web/main.cpp|#include "engine/scene/Director.h"|0
platform/android/jni/JniEntry.cpp|#include "Classes/shell/ScreenShell.h"|1
Classes/app/GameApp.cpp|#include "Classes/screens/MainScene.h"|0
Classes/screens/LastScene.cpp|#include "Classes/app/ScreenRegistry.h"|1
Classes/styling/HairSnapshot.cpp|#include "Classes/screens/MakeUpScene.h"|1
Classes/shell/ScreenShell.h|#include "Classes/app/AppEntry.h"|1
Classes/services/Keepsakes.cpp|#include "Classes/shell/SceneFlow.h"|1
Classes/makeup/Celebration.cpp|#include "Classes/styling/HairFeedback.h"|1
Classes/styling/Comb.cpp|  #  include "Classes/makeup/PaintStack.h"|1
Classes/screens/MakeUpScene.cpp|#include "Classes/makeup/MaskLayer.h"|0
Classes/screens/LoadingScene.cpp|#include "Classes/services/JavaBridge.h"|0
Classes/shell/SceneFlow.h|#include "Classes/shell/ScreenLookup.h"|0
Classes/extras/Thing.cpp|#include "Classes/services/Keepsakes.h"|1
CASES

[[ $failures -eq 0 ]] && echo "layering rules hold"
exit $((failures > 0))
