#!/usr/bin/env bash
# Runs every libFuzzer target for SECONDS, side by side, each from its corpus in
# build-fuzz/corpus/<target> (seeded from the asset pack and the driver's
# scripts on first use) plus the regression inputs kept in tests/fuzz/regressions.
# Prints one line per target (executions, coverage, crashes) and fails on a crash;
# a crashing input is left in build-fuzz/artifacts/<target>/.
#   fuzz.sh BUILD_DIR ASSETS_DIR SECONDS [SEED]
# A SEED makes the run repeat the same inputs (make test passes one, so a test
# run does not fail on what another machine's dice happened to find first).
set -u
build=$(cd "$1" && pwd)
assets=$(cd "$2" && pwd)
seconds=$3
seed_flag=${4:+-seed=$4}
here=$(cd "$(dirname "$0")/.." && pwd)
corpus=$build/corpus
regressions=$here/tests/fuzz/regressions

seed() {
  local target=$1 dir=$corpus/$1
  [[ -d $dir ]] && return
  mkdir -p "$dir"
  case $target in
    png_decode_fuzz)
      # Small pictures only: a flat one of a few kilobytes may be 2000 x 2000,
      # and decoding those would take the fuzzer's whole time.
      python3 - "$assets" "$dir" <<'PY'
import os, shutil, struct, sys
assets, out = sys.argv[1], sys.argv[2]
n = 0
for root, _, files in sorted(os.walk(assets)):
    for f in sorted(files):
        if not f.endswith(".png") or n >= 80:
            continue
        path = os.path.join(root, f)
        head = open(path, "rb").read(24)
        w, h = struct.unpack(">II", head[16:24])
        if w * h <= 128 * 128:
            shutil.copy(path, os.path.join(out, "seed%03d.png" % n))
            n += 1
PY
      ;;
    particle_file_fuzz)
      find "$assets" -name '*.plist' -print0 |
        xargs -0 -I{} sh -c 'cp "{}" "$0/$(echo "{}" | md5sum | cut -c1-16).plist"' "$dir" ;;
    sound_loader_fuzz)
      # The first byte picks the name the bytes are loaded under: 0 effect.wav,
      # 1 effect.mp3, 2 music.mp3.
      local n=0 f
      while IFS= read -r -d '' f; do
        n=$((n + 1))
        case $f in *.wav) k='\000' ;; *) k='\00'$((1 + n % 2)) ;; esac
        { printf "$k"; cat "$f"; } >"$dir/sound$n"
        ((n >= 40)) && break
      done < <(find "$assets" \( -name '*.wav' -o -name '*.mp3' \) -size -48k -print0) ;;
    script_parser_fuzz)
      cp "$here"/tests/platform/headless/*.script "$here"/scripts/*.script "$dir"/ 2>/dev/null ;;
    set_values_fuzz)
      printf 'CharacterSelectionScene::charSelected=2' >"$dir/int"
      printf 'HairStyleScene::diamonds=1,0,0,0,0,0' >"$dir/flags"
      printf 'LoadingScene::currentTime=1.5' >"$dir/float"
      printf '\001=3' >"$dir/short" ;;
  esac
}

targets=()
for bin in "$build"/bin/*_fuzz; do [[ -x $bin ]] && targets+=("$(basename "$bin")"); done
[[ ${#targets[@]} -gt 0 ]] || { echo "FAIL: no fuzz targets in $build/bin"; exit 1; }

for t in "${targets[@]}"; do
  seed "$t"
  mkdir -p "$build/artifacts/$t" "$regressions/$t"
  # Inputs that once crashed run first, every time.
  (cd "$build/artifacts/$t" && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$here/tests/fuzz/lsan.supp "$build/bin/$t" \
     -max_total_time="$seconds" $seed_flag -timeout=20 -rss_limit_mb=3072 -print_final_stats=1 \
     -artifact_prefix="$build/artifacts/$t/" "$corpus/$t" "$regressions/$t" \
     >"$build/artifacts/$t.log" 2>&1; echo $? >"$build/artifacts/$t.status") &
done
wait

failures=0
for t in "${targets[@]}"; do
  log=$build/artifacts/$t.log
  status=$(cat "$build/artifacts/$t.status")
  runs=$(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}')
  cov=$(grep -E '#[0-9]+.*cov:' "$log" | tail -1 | sed -E 's/.*cov: ([0-9]+) ft: ([0-9]+) corp: ([0-9]+).*/cov \1, features \2, corpus \3/')
  crashes=$(find "$build/artifacts/$t" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  echo "[fuzz] $t: ${runs:-0} runs in ${seconds} s, ${cov:-no coverage line}, $crashes crashes, exit $status"
  if [[ $status -ne 0 || $crashes -ne 0 ]]; then
    failures=$((failures + 1))
    grep -E 'ERROR|SUMMARY|Test unit written' "$log" | head -5
  fi
done
exit $((failures > 0))
