#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds cabledraw, and draws the bundled
# sample journal workbook into a Visio drawing beside it (journal.vsdx) and
# a PDF, in a scratch folder, with the stencil and template the program
# ships with.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build -DCABLEDRAW_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target cabledraw >/dev/null

work=$(mktemp -d)
cp samples/office/journal.xlsx "$work/journal.xlsx"
build/cabledraw --headless --workbook "$work/journal.xlsx" --locale ru_RU \
  --click "Нарисовать" --render "$work/drawing" --print-settings --stats
echo "pdf: $work/drawing/drawing.pdf"
