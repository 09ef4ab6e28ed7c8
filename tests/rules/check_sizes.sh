#!/usr/bin/env bash
# Small files with one job: a source over 600 lines says why at its top (the words
# "600 lines" in a comment within its first 15 lines). Checks the tracked sources
# of a tree (the repository's by default); prints each file that breaks the rule.
set -u
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root" || exit 2
broken=0
while IFS= read -r file; do
  [[ -f "$file" ]] || continue
  lines=$(wc -l <"$file")
  (( lines > 600 )) || continue
  head -15 "$file" | grep -qE '^[[:space:]]*(//|#|\*|/\*).*600 lines' && continue
  echo "$file: $lines lines and no reason at its top"
  broken=1
done < <(find engine Classes platform third_party tools bench tests scripts -type f \
           \( -name '*.cpp' -o -name '*.h' -o -name '*.py' -o -name '*.sh' -o -name '*.java' \
              -o -name '*.js' -o -name '*.mjs' \) -not -path '*/node_modules/*' 2>/dev/null)
exit $broken
