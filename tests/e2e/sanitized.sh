#!/usr/bin/env bash
# Runs COMMAND and fails when any program it started wrote a sanitizer report: a program that
# the end-to-end tests merely stop would otherwise take its report with it unseen. Address
# sanitizer reports go to files; GCC's undefined-behaviour reports always go to standard
# error, so that is read as well.
# usage: sanitized.sh COMMAND [ARGS...]
set -u

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGS...]" >&2
  exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tc-sanitizer.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/reports"
# intercept_strndup=0: libxkbcommon-x11 (Qt's xcb start-up) hands strndup names that are not
# NUL-terminated, within their length, which GCC 12's check of strndup reads past.
export ASAN_OPTIONS="log_path=$work/reports/asan:intercept_strndup=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

# Standard error through tee, standard output straight on.
{ "$@" 2>&1 1>&3 3>&- | tee "$work/stderr" >&2; } 3>&1
status=${PIPESTATUS[0]}

found=0
for report in "$work"/reports/*; do
  [ -e "$report" ] || continue
  echo "=== sanitizer report $(basename "$report")" >&2
  cat "$report" >&2
  found=$((found + 1))
done
ub=$(grep -c 'runtime error:' "$work/stderr")
found=$((found + ub))
if [ $found -gt 0 ]; then
  echo "sanitized.sh: $found sanitizer report(s) (undefined behaviour: $ub, shown above)" >&2
  [ $status -eq 0 ] && status=1
fi
exit $status
