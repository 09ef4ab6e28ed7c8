#!/usr/bin/env bash
# The layering check holds on the repository, and it catches each kind of
# forbidden include on a one-file tree: the engine reaching up, a host reaching
# past the entry, and a game folder reaching up or sideways across its floors;
# and on small trees, a circle of includes between two or more files.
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

# FILE>INCLUDE,FILE>INCLUDE,...|expected status|the file:line named (for 1)
while IFS='|' read -r files want named; do
  rm -rf "$work/tree"
  IFS=',' read -ra pairs <<<"$files"
  for pair in "${pairs[@]}"; do
    file=${pair%%>*}
    mkdir -p "$work/tree/$(dirname "$file")"
    printf '#include "%s"\n' "${pair#*>}" >>"$work/tree/$file"
  done
  out=$("$check" "$work/tree")
  got=$?
  [[ $got -eq $want ]] || fail "$files: status $got, not $want ($out)"
  if [[ $want -eq 1 ]]; then
    grep -q "^$named: a circle of includes" <<<"$out" || fail "$files: $named not named ($out)"
    [[ $(grep -c "circle" <<<"$out") -eq 1 ]] || fail "$files: one circle, reported once ($out)"
  fi
done <<'CASES'
engine/render/A.cpp>engine/render/B.h,engine/render/B.h>engine/render/A.h,engine/render/A.h>engine/base/Geometry.h|1|engine/render/A.cpp:1
Classes/styling/LessonPlayer.cpp>LessonShell.h,Classes/styling/LessonShell.cpp>Classes/styling/LessonPlayer.h,Classes/styling/LessonPlayer.h>Classes/styling/LessonTable.h,Classes/styling/LessonShell.h>Classes/styling/LessonTable.h|1|Classes/styling/LessonPlayer.cpp:1
Classes/screens/A.cpp>Classes/screens/B.h,Classes/screens/B.cpp>Classes/screens/C.h,Classes/screens/C.cpp>Classes/screens/A.h,Classes/screens/A.h>Classes/shell/S.h,Classes/screens/B.h>Classes/shell/S.h,Classes/screens/C.h>Classes/shell/S.h|1|Classes/screens/A.cpp:1
engine/scene/Node.cpp>engine/scene/Node.h,engine/scene/Node.h>engine/base/Ref.h|0|
engine/scene/A.cpp>engine/scene/B.h,engine/scene/B.cpp>engine/scene/C.h,engine/scene/B.h>engine/scene/C.h|0|
CASES

[[ $failures -eq 0 ]] && echo "layering rules hold"
exit $((failures > 0))
