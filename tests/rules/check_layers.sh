#!/usr/bin/env bash
# The layering rules, checked on a source tree (the repository's by default):
#   engine/ includes no game header (Classes/) and no host header (platform/, or a
#   host library: SDL, EGL, JNI, Android, Emscripten);
#   a host (platform/) includes no game header but the entry, Classes/app/AppEntry.h;
#   the game's folders stand on floors, from the top:
#     app > screens > styling, makeup > shell > services
#   and a file includes game headers of its own folder or of a floor below only
#   (styling and makeup share a floor and do not include each other);
#   no two files (or more) include each other in a circle, a file's stem (X.h
#   with X.cpp) counting as one unit, so X.cpp including X.h is no circle.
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

# Circles of includes: every quoted include that names a file of the tree
# (from the root, or beside the including file) is an edge between stems; each
# strongly connected set of two or more stems is one circle, reported at the
# first include on a way round it.
while IFS= read -r hit; do
  report "${hit%%|*}" "${hit#*|}"
done < <(python3 - <<'PY'
import os, re, sys
include = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
files = []
for top in ("engine", "Classes", "platform", "third_party", "tools", "tests", "bench"):
    for d, _, names in os.walk(top):
        files += [os.path.join(d, n) for n in names if n.endswith((".h", ".hpp", ".cpp", ".cc", ".c"))]
present = set(files)
stem = lambda f: os.path.splitext(f)[0]
edges = {}  # stem -> {stem: "file:line"}
for f in sorted(files):
    try:
        lines = open(f, encoding="utf-8", errors="replace").read().split("\n")
    except OSError:
        continue
    for n, text in enumerate(lines, 1):
        m = include.match(text)
        if not m:
            continue
        for to in (m.group(1), os.path.normpath(os.path.join(os.path.dirname(f), m.group(1)))):
            if to in present:
                if stem(to) != stem(f):
                    edges.setdefault(stem(f), {}).setdefault(stem(to), f"{f}:{n}")
                break
# Tarjan's strongly connected components, without recursion.
index, low, onstack, stack, sccs, counter = {}, {}, set(), [], [], [0]
for root in sorted(edges):
    if root in index:
        continue
    work = [(root, iter(sorted(edges.get(root, {}))))]
    index[root] = low[root] = counter[0]; counter[0] += 1
    stack.append(root); onstack.add(root)
    while work:
        v, it = work[-1]
        w = next(it, None)
        if w is not None:
            if w not in index:
                index[w] = low[w] = counter[0]; counter[0] += 1
                stack.append(w); onstack.add(w)
                work.append((w, iter(sorted(edges.get(w, {})))))
            elif w in onstack:
                low[v] = min(low[v], index[w])
            continue
        work.pop()
        if work:
            low[work[-1][0]] = min(low[work[-1][0]], low[v])
        if low[v] == index[v]:
            scc = []
            while True:
                w = stack.pop(); onstack.discard(w); scc.append(w)
                if w == v:
                    break
            if len(scc) > 1:
                sccs.append(sorted(scc))
for scc in sorted(sccs):
    members, start = set(scc), scc[0]
    # The shortest way from the first stem back to it, inside the set.
    prev, queue, found = {start: None}, [start], None
    while queue and found is None:
        v = queue.pop(0)
        for w in sorted(edges.get(v, {})):
            if w not in members:
                continue
            if w == start:
                found = v
                break
            if w not in prev:
                prev[w] = v
                queue.append(w)
    way = [found]
    while prev[way[-1]] is not None:
        way.append(prev[way[-1]])
    way = way[::-1] + [start]
    where = edges[way[0]][way[1]]
    print(f"{where}|a circle of includes: {' -> '.join(way)}")
PY
)

exit $broken
