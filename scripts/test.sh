#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: unit tests and the end-to-end
# tests that drive the real program on private virtual displays.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd "${TC_BUILD_DIR:-build}"
ctest --output-on-failure -j2 --timeout 300
