#!/usr/bin/env bash
# Every screen against a table of broken asset packs: all pictures (or all
# particle files) missing, empty, truncated, with a wrong signature or an absurd
# size; particle files with missing keys, absurd counts or deep nesting. Each
# broken file the screen loads gives exactly one log line naming it, and the
# screen plays on (taps, frames, a dump) to a clean exit.
#   run_bad_files.sh DRIVER ASSETS_DIR
set -u
driver=$1
assets=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

kinds=(png-missing png-empty png-truncated png-signature png-absurd
       plist-missing plist-keys plist-counts plist-nesting)
for kind in "${kinds[@]}"; do
  python3 - "$assets" "$work/$kind" "$kind" <<'PY'
import os, struct, sys
src, dst, kind = sys.argv[1:4]
ext = "." + kind.split("-")[0]
def header(w, h):
    return (b"\x89PNG\r\n\x1a\n" + struct.pack(">I", 13) + b"IHDR" + struct.pack(">II", w, h)
            + b"\x08\x06\x00\x00\x00" + b"\0\0\0\0")
for root, dirs, files in os.walk(src):
    rel = os.path.relpath(root, src)
    os.makedirs(os.path.join(dst, rel), exist_ok=True)
    for f in files:
        s, d = os.path.join(root, f), os.path.join(dst, rel, f)
        if not f.endswith(ext):
            os.symlink(s, d)
            continue
        data = open(s, "rb").read()
        broken = {
            "png-missing": None,
            "png-empty": b"",
            "png-truncated": data[:40],
            "png-signature": b"\x89PNX" + data[4:],
            "png-absurd": header(100000, 100000),
            "plist-missing": None,
            "plist-keys": b"<plist><dict><key>particleLifespan</key><real>1</real></dict></plist>",
            "plist-counts": b"<plist><dict><key>maxParticles</key><real>1e12</real>"
                            b"<key>emissionRate</key><real>1e30</real></dict></plist>",
            "plist-nesting": b"<plist>" + b"<array>" * 200000 + b"</array>" * 200000 + b"</plist>",
        }[kind]
        if broken is not None:
            open(d, "wb").write(broken)
PY
done

mapfile -t screens < <("$driver" --list-screens)
printf 'frames 20\ntap 320 480\ntap 100 800\ntap 560 150\ndrag 100 100 500 800\nback\nframes 40\ndump -\n' >"$work/play.script"

check() {
  local kind=$1 screen=$2 out=$work/out-$1-$2
  "$driver" --assets "$work/$kind" --writable "$work/w-$kind-$screen" --size 64x96 \
    --start "$screen" --script "$work/play.script" >"$out" 2>"$out.err"
  local status=$?
  local why=""
  [[ $status -eq 0 ]] || why="exited $status: $(tail -2 "$out.err")"
  grep -q '^{"scene"' "$out" || why="$why; no dump after play"
  # The file named by each fault line; none may be named twice.
  local named
  named=$(grep -E '^(picture missing|picture cannot be decoded|particle definition (missing|malformed)|particle texture unusable): ' "$out" |
    sed -E 's/^[^:]+: //; s/ \(.*$//; s/; a [0-9]+x[0-9]+ placeholder stands in$//')
  local twice
  twice=$(sort <<<"$named" | uniq -d | head -3)
  [[ -z "$twice" ]] || why="$why; named more than once: $twice"
  echo "$kind $screen $(grep -c . <<<"$named") ${why:+FAIL $why}"
}
export -f check
export driver work

for kind in "${kinds[@]}"; do for s in "${screens[@]}"; do echo "$kind $s"; done; done |
  xargs -P "$(nproc)" -n 2 bash -c 'check "$0" "$1"' >"$work/results"

failures=0
while read -r kind screen lines rest; do
  if [[ -n "$rest" ]]; then
    echo "FAIL: $kind on $screen: $rest"
    failures=$((failures + 1))
  fi
done <"$work/results"
# Every kind of broken picture is met by every screen; particle files by some.
for kind in "${kinds[@]}"; do
  met=$(awk -v k="$kind" '$1 == k && $3 > 0' "$work/results" | wc -l)
  case $kind in png-*) want=${#screens[@]} ;; *) want=1 ;; esac
  ((met >= want)) || { echo "FAIL: $kind: only $met screens logged a broken file"; failures=$((failures + 1)); }
done
echo "bad files: ${#kinds[@]} kinds x ${#screens[@]} screens, $failures failures"
exit $((failures > 0))
