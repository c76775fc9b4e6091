#!/usr/bin/env bash
# The speed comparison of README's Speed section, side by side in one run:
# the benchmark's journals of 10,000, 50,000 and 200,000 rows (made by
# LibreOffice) through our workbook file back end and our drawing writer,
# LibreOffice (a private profile for each run), ExcelJS (installed here by
# npm) and the floor (cabledraw-floor-bench). Prints a Markdown table of
# wall seconds and peak memory (MB).
#
#   bench/compare.sh BUILD_DIR [WORK_DIR] [ROWS...]
#
# BUILD_DIR is a Release build with cabledraw, cabledraw-workbook-bench and
# cabledraw-floor-bench; WORK_DIR (a temporary folder by default) keeps the
# journals, the drawings and ExcelJS between runs.
set -euo pipefail

build=$(realpath "${1:?usage: bench/compare.sh BUILD_DIR [WORK_DIR] [ROWS...]}")
work=${2:-$(mktemp -d)}
shift $(( $# >= 2 ? 2 : 1 ))
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(10000 50000 200000)
mkdir -p "$work"
work=$(realpath "$work")
cd "$work"

if [ ! -d node_modules/exceljs ]; then
  npm install --silent --no-audit --no-fund --prefix "$work" exceljs >/dev/null
fi
cat > exceljs-roundtrip.js <<'EOF'
const ExcelJS = require(process.argv[2] + '/node_modules/exceljs');
(async () => {
  const book = new ExcelJS.Workbook();
  await book.xlsx.readFile(process.argv[3]);
  if (process.argv[4]) await book.xlsx.writeFile(process.argv[4]);
})();
EOF

# "SECONDS MB" of one command, or "failed REASON" (its last line); its
# output goes to $work/last.log. The wall time is taken to the millisecond
# (time's own is in hundredths, a twentieth of a small drawing's time).
measure() {
  local start end
  start=$(date +%s%N)
  if ! /usr/bin/time -f "%M" -o time.txt "$@" >last.log 2>&1; then
    echo "failed $(grep -v "Command exited" last.log | tail -1)"
    return 0
  fi
  end=$(date +%s%N)
  awk -v ns=$(( end - start )) '{ printf "%.3f %.0f", ns / 1e9, $1 / 1024 }' time.txt
}

# LibreOffice converting FILE to FORMAT once, a fresh profile, its
# processes gone with it.
office_once() {
  local format=$1 file=$2 profile
  profile=$(mktemp -d)
  measure soffice -env:UserInstallation="file://$profile" --headless --norestore \
    --convert-to "$format" --outdir "$work/out" "$file"
  rm -rf "$profile"
}

# Of two results of measure, the faster; a failure wins.
faster() {
  case $1 in failed*) echo "$1"; return 0 ;; esac
  case $2 in failed*) echo "$2"; return 0 ;; esac
  if [ -z "$2" ] || awk -v a="${1% *}" -v b="${2% *}" 'BEGIN { exit !(a < b) }'; then echo "$1"; else echo "$2"; fi
}

# LibreOffice's conversion the best of three, as its start alone varies by
# half a second on a busy machine.
office() {
  local best=
  for _ in 1 2 3; do best=$(faster "$(office_once "$1" "$2")" "$best"); done
  echo "$best"
}

# The best of three of a cabledraw-*-bench line's column N (ms) as seconds,
# and its peak.
ours() {
  local column=$1; shift
  "$@" --repeat 3 | awk -v c="$column" 'NR == 2 { printf "%.3f %.0f", $c / 1000, $NF }'
}

# "Нарисовать" of drawn.xlsx into drawn.vsdx, in create mode.
draw() {
  measure "$build/cabledraw" --headless --locale ru_RU.UTF-8 --workbook drawn.xlsx --drawing drawn.vsdx \
    --click Нарисовать
}

row() {
  case $3 in
    failed*) printf '| %s | %s | %s | |\n' "$1" "$2" "$3" ;;
    *) printf '| %s | %s | %s s | %s MB |\n' "$1" "$2" "${3% *}" "${3#* }" ;;
  esac
}

echo "| rows | work | time | peak |"
echo "|---:|---|---:|---:|"
for rows in "${sizes[@]}"; do
  journal="journal-$rows.xlsx"
  [ -f "$journal" ] || "$build/bench/cabledraw-workbook-bench" --make "$journal" --rows "$rows" >/dev/null
  row "$rows" "floor: inflate, parse, serialise, deflate level 1" "$(ours 6 "$build/bench/cabledraw-floor-bench" "$journal")"
  row "$rows" "ours: load" "$(ours 3 "$build/bench/cabledraw-workbook-bench" "$journal" --command открыть)"
  row "$rows" "ours: load + \"Старт\" + save" "$(ours 6 "$build/bench/cabledraw-workbook-bench" "$journal")"
  row "$rows" "ours: load + \"считать\" + save" "$(ours 6 "$build/bench/cabledraw-workbook-bench" "$journal" --command считать)"
  row "$rows" "ExcelJS: read" "$(measure node exceljs-roundtrip.js "$work" "$journal")"
  row "$rows" "ExcelJS: read + write" "$(measure node exceljs-roundtrip.js "$work" "$journal" "$work/out-exceljs.xlsx")"
  row "$rows" "LibreOffice: load + save" "$(office xlsx "$work/$journal")"
  row "$rows" "LibreOffice: load + csv" "$(office csv "$work/$journal")"
  # The best of three, each first drawing into no file, then again into it.
  drawn='' drawn_again=''
  for _ in 1 2 3; do
    cp "$journal" drawn.xlsx
    rm -f drawn.vsdx
    drawn=$(faster "$(draw)" "$drawn")
    drawn_again=$(faster "$(draw)" "$drawn_again")
  done
  row "$rows" "ours: \"Нарисовать\" into a .vsdx" "$drawn"
  row "$rows" "ours: \"Нарисовать\" again into the same file" "$drawn_again"
  largest=$(unzip -l drawn.vsdx 'visio/pages/page*.xml' | awk '$4 ~ /page[0-9]/ && $1 > m { m = $1 } END { print m }')
  echo "| $rows | ours: largest page part | $(( largest / 1024 )) KB | |"
  if [ "$rows" -le 10000 ]; then
    row "$rows" "LibreOffice: the journal printed to PDF" "$(office pdf "$work/$journal")"
    # "Группировать" writes pairs x 500 row keys summary cells.
    for pairs in 200 2000; do
      summary="journal-$rows-pairs-$pairs.xlsx"
      [ -f "$summary" ] || "$build/bench/cabledraw-workbook-bench" --make "$summary" --rows "$rows" --pairs "$pairs" >/dev/null
      row "$rows" "ours: load + \"Группировать\" of $(( pairs * 500 )) summary cells + save" \
        "$(ours 6 "$build/bench/cabledraw-workbook-bench" "$summary" --command Группировать)"
    done
  fi
done

# LibreOffice opening a drawing of 2,000 rows beside the journal itself.
[ -f journal-2000.xlsx ] || "$build/bench/cabledraw-workbook-bench" --make journal-2000.xlsx --rows 2000 >/dev/null
cp journal-2000.xlsx drawn.xlsx
rm -f drawn-2000.vsdx
"$build/cabledraw" --headless --locale ru_RU.UTF-8 --workbook drawn.xlsx --drawing drawn-2000.vsdx \
  --click Нарисовать >/dev/null
# Copies of the drawing without texts, to tell what LibreOffice spends on
# them: without its pages' own (the blocks' cells and the title block's
# fields), and without any (the frame's, from its masters, too).
cat > drop-texts.py <<'EOF'
import re, sys, zipfile
source, target, parts = sys.argv[1:4]
with zipfile.ZipFile(source) as old, zipfile.ZipFile(target, 'w', zipfile.ZIP_DEFLATED) as new:
    for entry in old.infolist():
        data = old.read(entry)
        if re.fullmatch(parts, entry.filename):
            data = re.sub(rb'<Text>.*?</Text>', b'', data, flags=re.S)
        new.writestr(entry, data)
EOF
python3 drop-texts.py drawn-2000.vsdx drawn-2000-no-page-texts.vsdx 'visio/pages/page[0-9]+[.]xml'
python3 drop-texts.py drawn-2000.vsdx drawn-2000-no-texts.vsdx 'visio/(pages/page|masters/master)[0-9]+[.]xml'
# The text frames LibreOffice makes of a drawing: those libvisio hands it.
frames() { vsd2raw "$1" | grep -c startTextObject || true; }
all_frames=$(frames drawn-2000.vsdx)
page_frames=$(( all_frames - $(frames drawn-2000-no-page-texts.vsdx) ))
# Taken in turns, so that all see the machine as busy.
journal_opened='' drawing_opened='' no_page_texts_opened='' no_texts_opened=''
for _ in 1 2 3; do
  journal_opened=$(faster "$(office_once ods "$work/journal-2000.xlsx")" "$journal_opened")
  drawing_opened=$(faster "$(office_once odg "$work/drawn-2000.vsdx")" "$drawing_opened")
  no_page_texts_opened=$(faster "$(office_once odg "$work/drawn-2000-no-page-texts.vsdx")" "$no_page_texts_opened")
  no_texts_opened=$(faster "$(office_once odg "$work/drawn-2000-no-texts.vsdx")" "$no_texts_opened")
done
row 2000 "LibreOffice: the journal opened (to .ods)" "$journal_opened"
row 2000 "LibreOffice: our drawing opened (to .odg)" "$drawing_opened"
row 2000 "LibreOffice: our drawing without its pages' texts opened" "$no_page_texts_opened"
row 2000 "LibreOffice: our drawing without any text opened" "$no_texts_opened"
echo "| 2000 | text frames LibreOffice gets from our drawing | $all_frames, $page_frames of them its pages' | |"
case "$journal_opened$drawing_opened$no_page_texts_opened" in
  *failed*) ;;
  *) awk -v d="${drawing_opened% *}" -v j="${journal_opened% *}" -v n="${no_page_texts_opened% *}" -v f="$page_frames" \
       'BEGIN {
          printf "| 2000 | LibreOffice: our drawing opened ÷ the journal opened | %.1f× | |\n", d / j
          if (f > 0) {
            printf "| 2000 | LibreOffice: a text frame of our pages | %.3f ms | |\n", (d - n) / f * 1000
            printf "| 2000 | LibreOffice: what a frame of our pages may take for 4× the journal | %.3f ms | |\n", (4 * j - n) / f * 1000
          }
        }' ;;
esac
