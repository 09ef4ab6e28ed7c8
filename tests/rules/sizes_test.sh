#!/usr/bin/env bash
# No source over 600 lines without a reason at its top: the repository holds to it,
# and the check catches a long file on a one-file tree.
set -u
check=$(cd "$(dirname "$0")" && pwd)/check_sizes.sh
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

out=$("$check") || fail "a long source gives no reason:"$'\n'"$out"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# FILE|LINES|FIRST LINE|expected status
while IFS='|' read -r file lines first want; do
  rm -rf "$work/tree" && mkdir -p "$work/tree/$(dirname "$file")"
  body=$lines
  [[ -n "$first" ]] && body=$((lines - 1))
  { [[ -z "$first" ]] || echo "$first"; yes 'int x;' | head -n "$body"; } >"$work/tree/$file"
  [[ $(wc -l <"$work/tree/$file") -eq $lines ]] || fail "$file: fixture is not $lines lines"
  out=$("$check" "$work/tree")
  got=$?
  [[ $got -eq $want ]] || fail "$file ($lines lines, '$first'): status $got, not $want ($out)"
done <<'CASES'
engine/scene/Node.cpp|600||0
engine/scene/Node.cpp|601||1
Classes/screens/Big.h|900|#pragma once|1
platform/web/page.mjs|700||1
engine/render/Gl.cpp|700|// NOTE: over 600 lines on purpose: one GL state cache|0
scripts/demo.py|700|# Long (over 600 lines): the whole table|0
CASES

[[ $failures -eq 0 ]] && echo "file sizes hold"
exit $((failures > 0))
