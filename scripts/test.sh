#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds everything under the address and
# undefined-behaviour sanitizers, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

build=build-test
cmake -S . -B "$build" -DCABLEDRAW_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build "$build" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"

# Every reader of outside input under the fuzzer for a while.
scripts/fuzz.sh 20

if [ -x scripts/windows-build-and-test.sh ]; then
  scripts/windows-build-and-test.sh
fi
