#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds cabledraw, and draws the bundled
# sample office into a Visio drawing (.vsdx) and a PDF in a scratch folder,
# with the stencil and template the program ships with.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build -DCABLEDRAW_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target cabledraw >/dev/null

work=$(mktemp -d)
cp -r samples/office "$work/office"
build/cabledraw --headless --office "$work/office" --locale ru_RU \
  --stencil build/orvanta.vssx --drawing "$work/journal.vsdx" \
  --click "Нарисовать" --render "$work/drawing" --print-settings --stats
echo "pdf: $work/drawing/drawing.pdf"
