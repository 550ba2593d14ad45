#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/ (or $TC_SANITIZE_BUILD_DIR) and runs the tests labelled "sanitize": every
# unit test and the capture end-to-end suite. Arguments go to ctest, e.g. -R store.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${TC_SANITIZE_BUILD_DIR:-build-sanitize}
TC_BUILD_DIR="$build_dir" bash scripts/build.sh -DTAMBER_SANITIZE=ON -DTAMBER_BUILD_BENCH=OFF
cd "$build_dir"
ctest -L sanitize --output-on-failure -j2 --timeout 300 "$@"
