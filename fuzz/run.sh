#!/usr/bin/env bash
# Builds the fuzz targets into build-fuzz/ (clang, libFuzzer, ASan and UBSan) and runs each
# for SECONDS (default 20) as ctest tests with the label "fuzz".
# usage: bash fuzz/run.sh [SECONDS] [CTEST ARGS...]   e.g. bash fuzz/run.sh 600 -R clip_file
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-${FUZZ_SECONDS:-20}}
shift || true
build_dir=${TC_FUZZ_BUILD_DIR:-build-fuzz}
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD"
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S fuzz -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DFUZZ_SECONDS="$seconds" "${launcher[@]}" >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
cd "$build_dir"
ctest -L fuzz --output-on-failure -j"$(nproc)" "$@"
