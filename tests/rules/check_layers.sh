#!/usr/bin/env bash
# The layering rules, checked on a source tree (the repository's by default):
#   engine/ includes no game header (Classes/) and no host header (platform/, or a
#   host library: SDL, EGL, JNI, Android, Emscripten);
#   a host (platform/) includes no game header but the entry, Classes/app/AppEntry.h;
#   the game's folders stand on floors, from the top:
#     app > screens > styling, makeup > shell > services
#   and a file includes game headers of its own folder or of a floor below only
#   (styling and makeup share a floor and do not include each other).
# Prints each broken rule as FILE:LINE: what, and exits 1 if there is any.
set -u
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root" || exit 2
broken=0
report() { echo "$1: $2"; broken=1; }

while IFS= read -r hit; do
  report "${hit%%:#*}" "the engine includes a game or host header"
done < <(grep -rnE --include='*.h' --include='*.cpp' \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](Classes/|platform/|SDL|EGL/|jni\.h|android/|emscripten)' \
  engine 2>/dev/null)

while IFS= read -r hit; do
  report "${hit%%:#*}" "a host includes a game header other than Classes/app/AppEntry.h"
done < <(grep -rnE --include='*.h' --include='*.cpp' \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*"Classes/' platform 2>/dev/null |
  grep -vE '#[[:space:]]*include[[:space:]]*"Classes/app/AppEntry\.h"')

# The height of a game folder; an unknown folder has none and is reported.
floor() {
  case $1 in
    app) echo 5 ;;
    screens) echo 4 ;;
    styling | makeup) echo 3 ;;
    shell) echo 2 ;;
    services) echo 1 ;;
    *) echo "" ;;
  esac
}

while IFS= read -r hit; do
  file=${hit%%:*}
  rest=${hit#*:}
  line=${rest%%:*}
  from=${file#Classes/}
  from=${from%%/*}
  to=$(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"Classes\/([^/"]+)\/.*/\1/p' <<<"${rest#*:}")
  [[ $from == "$to" ]] && continue
  from_floor=$(floor "$from")
  to_floor=$(floor "$to")
  if [[ -z $from_floor ]]; then
    report "$file:$line" "Classes/$from/ stands on no floor (app, screens, styling, makeup, shell, services)"
  elif [[ -z $to_floor ]]; then
    report "$file:$line" "includes from Classes/$to/, which stands on no floor"
  elif ((to_floor >= from_floor)); then
    report "$file:$line" "Classes/$from/ includes from Classes/$to/, which is not below it"
  fi
done < <(grep -rnE --include='*.h' --include='*.cpp' \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*"Classes/[^/"]+/' Classes 2>/dev/null)

exit $broken
