#!/usr/bin/env bash
# Runs one test program built under the sanitizers, for CTest (the sanitized
# build's test launcher): the leak checker's own rare fatal error at exit gets
# the same one rerun as the driver's scripts, and a real report still fails.
#   sanitized_test.sh PROGRAM [ARGS...]
set -u
source "$(dirname "$0")/sanitized_run.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sanitized_run "$work/out" "$work/err" "" "$@"
status=$?
cat "$work/out"
cat "$work/err" >&2
[[ -e $work/out.rerun ]] &&
  echo "[sanitized] the leak checker failed at exit with no report; ran again without it" >&2
exit $status
