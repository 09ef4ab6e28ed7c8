# Sourced by whatever runs a program built under the sanitizers.
#   sanitized_run OUT ERR FRESH_DIR COMMAND...
# Runs COMMAND with its output in OUT and ERR and returns its status. The leak
# checker can fail to stop a finished process at exit (its own fatal error, no
# report); the run is deterministic, so it goes once more without the leak
# checker (FRESH_DIR, if given, removed first): a crash, a sanitizer report or
# an error line repeats and still fails. Such a rerun leaves the file OUT.rerun.
sanitized_run() {
  local out=$1 err=$2 fresh=$3
  shift 3
  "$@" >"$out" 2>"$err"
  local status=$?
  if [[ $status -ne 0 ]] && grep -q 'LeakSanitizer has encountered a fatal error' "$err" &&
     ! grep -q 'ERROR: \|runtime error' "$err"; then
    : >"$out.rerun"
    [[ -n $fresh ]] && rm -rf "$fresh"
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 "$@" >"$out" 2>"$err"
    status=$?
  fi
  return $status
}
