#!/usr/bin/env bash
# The one rerun of a sanitized program: only the leak checker's own fatal
# error with no report earns it, the rerun goes without the leak checker, and
# the rerun's own outcome is what counts.
set -u
here=$(dirname "$0")
source "$here/sanitized_run.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gave_up='==1==LeakSanitizer has encountered a fatal error.'

# A program that prints FIRST_ERR and exits FIRST_STATUS on its first run, and
# on any later run prints what it was given as options and exits LATER_STATUS.
fake() {
  cat >"$work/prog" <<PROG
#!/usr/bin/env bash
if [[ ! -e "$work/ran" ]]; then
  : >"$work/ran"; printf '%s\n' "$2" >&2; exit $1
fi
echo "options: \${ASAN_OPTIONS:-}"; exit $3
PROG
  chmod +x "$work/prog"
  rm -f "$work/ran" "$work/out.rerun"
}

failed=0
check() {
  local name=$1 want_status=$2 want_rerun=$3 got_rerun=no
  [[ -e $work/out.rerun ]] && got_rerun=yes
  if [[ $got_status != "$want_status" || $got_rerun != "$want_rerun" ]]; then
    echo "FAIL: $name: status $got_status, rerun $got_rerun (want $want_status, $want_rerun)"
    failed=1
  fi
}

#     case                              first  first stderr                                   later  status rerun
cases=(
  "leak checker gave up, rerun passes"  1      "$gave_up"                                     0      0      yes
  "leak checker gave up, rerun fails"   1      "$gave_up"                                     3      3      yes
  "a real report beside it"             1      "$gave_up
==1==ERROR: AddressSanitizer: heap-use-after-free"                                            0      1      no
  "undefined behaviour beside it"       1      "$gave_up
x.cpp:3:5: runtime error: signed integer overflow"                                            0      1      no
  "an ordinary failure"                 2      "expected 1, got 2"                            0      2      no
  "a pass that mentions it"             0      "$gave_up"                                     1      0      no
)
for ((i = 0; i < ${#cases[@]}; i += 6)); do
  fake "${cases[i + 1]}" "${cases[i + 2]}" "${cases[i + 3]}"
  sanitized_run "$work/out" "$work/err" "" "$work/prog"
  got_status=$?
  check "${cases[i]}" "${cases[i + 4]}" "${cases[i + 5]}"
done

fake 1 "$gave_up" 0
mkdir -p "$work/fresh/old"
ASAN_OPTIONS=abort_on_error=1 sanitized_run "$work/out" "$work/err" "$work/fresh" "$work/prog"
grep -qx 'options: abort_on_error=1:detect_leaks=0' "$work/out" ||
  { echo "FAIL: the rerun's options: $(cat "$work/out")"; failed=1; }
[[ ! -e $work/fresh ]] || { echo "FAIL: the fresh folder outlived the rerun"; failed=1; }

# The launcher CTest runs each sanitized test program through passes the
# program's output on and says when it reran.
fake 1 "$gave_up" 0
"$here/sanitized_test.sh" "$work/prog" >"$work/launched" 2>&1
got_status=$?
grep -q '^options: ' "$work/launched" && grep -q 'ran again without it' "$work/launched" &&
  [[ $got_status == 0 ]] || { echo "FAIL: the launcher: status $got_status"; cat "$work/launched"; failed=1; }

[[ $failed == 0 ]] && echo "sanitized rerun: all cases pass"
exit $failed
