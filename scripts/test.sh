#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test, in four parts:
#   main      build/: the unit tests and the end-to-end tests that drive the real program on
#             private virtual displays
#   sanitize  build-sanitize/: the unit tests and the capture end-to-end suite under
#             AddressSanitizer and UndefinedBehaviorSanitizer (scripts/sanitize.sh)
#   fuzz      build-fuzz/: every reader of outside bytes under libFuzzer, 20 s each (fuzz/run.sh)
#   windows   build-windows/: the Windows program cross-built, its unit tests and its end-to-end
#             tests (backend, installer) under Wine (scripts/test-windows.sh)
# Every part runs even when an earlier one failed; the command fails when any part failed.
set -uo pipefail
cd "$(dirname "$0")/.."

failed=()
run_part() {
  local name=$1
  shift
  echo "=== test.sh: $name: $*"
  local start=$SECONDS
  if "$@"; then
    echo "=== test.sh: $name passed in $((SECONDS - start)) s"
  else
    echo "=== test.sh: $name FAILED after $((SECONDS - start)) s"
    failed+=("$name")
  fi
}

main_tests() {
  bash scripts/build.sh && (cd "${TC_BUILD_DIR:-build}" && ctest --output-on-failure -j2 --timeout 300)
}

run_part main main_tests
run_part sanitize bash scripts/sanitize.sh
run_part fuzz bash fuzz/run.sh
run_part windows bash scripts/test-windows.sh

if [ ${#failed[@]} -gt 0 ]; then
  echo "=== test.sh: FAILED: ${failed[*]}"
  exit 1
fi
echo "=== test.sh: all parts passed"
