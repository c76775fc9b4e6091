#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer under the address and
# undefined-behaviour sanitizers and fuzzes each for a while: 20 seconds, or
# the seconds given as the first argument. A target's new inputs stay in
# build-fuzz/fuzz/corpus/NAME; a crash is written to build-fuzz/fuzz/crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
build=build-fuzz
CXX=${CXX:-clang++-14} cmake -S . -B "$build" -DCABLEDRAW_FUZZ=ON -DCABLEDRAW_QT=OFF -DCABLEDRAW_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=Debug -DCABLEDRAW_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}"
ctest --test-dir "$build" --output-on-failure -j"${JOBS:-$(nproc)}" --timeout $((seconds * 3 + 60))
