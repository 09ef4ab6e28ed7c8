#!/usr/bin/env bash
# Runs a CTest preset, then says how many tests were skipped and why (a test
# skips when EGL, the asset pack or a virtual display is missing). On a
# developer's machine a skip is reported; under CI (TRESSORIA_CI set, as
# .ci/run does) it is a failure, so nothing passes untested.
#   run-tests.sh PRESET BUILD_DIR JOBS
set -u
preset=$1
build=$2
jobs=$3
junit=$build/ctest-junit.xml
rm -f "$junit"
ctest --preset "$preset" -j "$jobs" --output-junit "$(cd "$build" && pwd)/ctest-junit.xml"
status=$?
[[ -f $junit ]] || exit $status
python3 - "$junit" "${TRESSORIA_CI:-}" <<'PY'
import collections, re, sys
import xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
ci = bool(sys.argv[2])
cases = root.iter("testcase")
run, skipped = 0, collections.defaultdict(list)
for case in cases:
    status = case.get("status", "")
    out = "".join(case.itertext())
    if status in ("notrun", "skipped") or case.find("skipped") is not None:
        # gtest: "file:line: Skipped\nreason"; the driver tests: "SKIP: reason".
        m = re.search(r"Skipped\s*\n\s*(.+)", out) or re.search(r"SKIP: (.+)", out)
        reason = m.group(1).strip() if m else "no reason given"
        skipped[reason].append(case.get("name"))
    else:
        run += 1
        for m in re.finditer(r"^SKIP: (.+)$", out, re.M):
            skipped[m.group(1).strip()].append(case.get("name") + " (part)")
total = sum(len(v) for v in skipped.values())
print(f"[tests] {run} run, {total} skipped")
for reason, names in sorted(skipped.items(), key=lambda kv: -len(kv[1])):
    print(f"[tests]   {len(names)} skipped: {reason} (e.g. {names[0]})")
if ci and total:
    print("[tests] under CI a skipped test is a failure: EGL, the asset pack and a virtual display must be there")
    sys.exit(1)
PY
summary=$?
[[ $status -ne 0 ]] && exit $status
exit $summary
