#!/usr/bin/env bash
# The layering rules, checked on a source tree (the repository's by default):
#   engine/ includes no game header (Classes/) and no host header (platform/, jni/,
#   or a host library: SDL, EGL, JNI, Android, Emscripten);
#   a host (platform/, jni/) includes no game header but the entry,
#   Classes/app/AppEntry.h.
# Prints each broken rule as FILE:LINE: what, and exits 1 if there is any.
set -u
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root" || exit 2
broken=0
report() { echo "$1: $2"; broken=1; }

while IFS= read -r hit; do
  report "${hit%%:#*}" "the engine includes a game or host header"
done < <(grep -rnE --include='*.h' --include='*.cpp' \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](Classes/|platform/|jni/|SDL|EGL/|jni\.h|android/|emscripten)' \
  engine 2>/dev/null)

while IFS= read -r hit; do
  report "${hit%%:#*}" "a host includes a game header other than Classes/app/AppEntry.h"
done < <(grep -rnE --include='*.h' --include='*.cpp' \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*"Classes/' platform jni 2>/dev/null |
  grep -vE '#[[:space:]]*include[[:space:]]*"Classes/app/AppEntry\.h"')

exit $broken
