#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds cabledraw, and draws the bundled
# sample journal workbook into a PDF in a scratch folder (the drawing
# application's state from the sample office beside it).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build -DCABLEDRAW_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target cabledraw >/dev/null

work=$(mktemp -d)
cp -r samples/office "$work/office"
build/cabledraw --headless --workbook "$work/office/journal.xlsx" --office "$work/office" --locale ru_RU \
  --click "Нарисовать" --render "$work/drawing" --print-settings --stats
echo "drawing: $work/drawing/drawing.pdf"
