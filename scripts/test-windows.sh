#!/usr/bin/env bash
# Builds the Windows program (scripts/build-windows.sh) and runs its tests under Wine: the unit
# tests, and end to end the Windows backend and the installer on a private X display, within
# $TC_WINDOWS_TEST_MINUTES minutes (default 30). The exit code is ctest's, 124 when the
# time ran out, or the build's when it failed. Arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${TC_WINDOWS_BUILD_DIR:-build-windows}
minutes=${TC_WINDOWS_TEST_MINUTES:-30}
deadline=$(($(date +%s) + minutes * 60))

timeout $((minutes * 60)) bash scripts/build-windows.sh
export WINEPREFIX=$PWD/$build_dir/wine-prefix
# The server the tests share is this run's: stopped at the end, whatever happened.
trap 'WINEPREFIX=$WINEPREFIX wineserver -k 2>/dev/null || true' EXIT
left=$((deadline - $(date +%s)))
if [ "$left" -le 0 ]; then
  echo "test-windows.sh: no time left for the tests after the build" >&2
  exit 124
fi
cd "$build_dir"
started=$(date +%s)
status=0
timeout "$left" ctest -j2 --output-on-failure "$@" || status=$?
echo "Windows tests: $(($(date +%s) - started)) s under Wine"
# The laid-out program starts from its own folder, with nothing but what lies beside it.
if [ -f deploy/tamberclips.exe ]; then
  version=$(WINEDEBUG=-all timeout 60 wine deploy/tamberclips.exe --version 2>&1 || true)
  if [[ $version != "tamberclips "* ]]; then
    echo "deploy/tamberclips.exe --version said: $version" >&2
    status=1
  fi
fi
exit $status
