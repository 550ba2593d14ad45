#!/usr/bin/env bash
# Runs COMMAND with the sanitizer reports of every program it starts written to files, and
# fails when any report was written: a program that the end-to-end tests merely stop would
# otherwise take its report with it unseen.
# usage: sanitized.sh COMMAND [ARGS...]
set -u

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGS...]" >&2
  exit 2
fi

logs=$(mktemp -d "${TMPDIR:-/tmp}/tc-sanitizer.XXXXXX")
trap 'rm -rf "$logs"' EXIT
export ASAN_OPTIONS="log_path=$logs/asan${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="log_path=$logs/ubsan${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

"$@"
status=$?

reports=("$logs"/*)
if [ -e "${reports[0]}" ]; then
  for report in "${reports[@]}"; do
    echo "=== sanitizer report $(basename "$report")" >&2
    cat "$report" >&2
  done
  echo "sanitized.sh: ${#reports[@]} sanitizer report(s)" >&2
  [ $status -eq 0 ] && status=1
fi
exit $status
