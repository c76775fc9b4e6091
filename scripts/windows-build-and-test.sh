#!/usr/bin/env bash
# Cross-builds cabledraw and its test programs for 64-bit Windows with
# mingw-w64, then runs every Windows test program under Wine, headless.
# Installs what it needs; a second run only rebuilds what changed.
# Exits non-zero when a program fails to build or a test fails.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${CABLEDRAW_WINDOWS_BUILD:-build-win}

# The build-time programs (the stencil's and the template's makers) are built
# for this machine: its compiler and the Visio package writer's libraries.
packages=(cmake ninja-build g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev wine wine64 googletest nlohmann-json3-dev
          xvfb imagemagick x11-utils unzip
          g++ pkg-config libzip-dev libpugixml-dev libcairo2-dev)
scripts/install-packages.sh "${packages[@]}"

if [ ! -f "$build/build.ninja" ]; then
  cmake -G Ninja -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
        -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
build_status=0
cmake --build "$build" -j"$(nproc)" -- -k 0 >"$build/build.log" 2>&1 || build_status=$?
if [ "$build_status" -ne 0 ]; then
  grep -E "error|FAILED" "$build/build.log" | head -40 >&2
  echo "windows: the build failed (full log: $build/build.log); running the programs that were built" >&2
fi

# Wine: its own prefix in the build folder, no window, no display, no
# runtime installers, no debug chatter.
export WINEPREFIX="$PWD/$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export DISPLAY=
unset WAYLAND_DISPLAY
wine=$(command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  # A new prefix is still being set up when wineboot returns: its services
  # (rpcss, which keeps the Running Object Table) must be settled first.
  "$wine" wineboot --init >/dev/null 2>&1 || true
  "$wineserver" -w
fi

passed=0
failed=0
failed_programs=()
programs=0

# run_program EXE LABEL [ENV=VALUE...] -- [GTEST ARGS...]
run_program() {
  local exe=$1 label=$2
  shift 2
  local envs=()
  while [ "$1" != "--" ]; do envs+=("$1"); shift; done
  shift
  local name log status=0 ran ok bad
  name=$(basename "$exe" .exe)
  log="$build/tests/$label.wine.log"
  # From its own folder, as the program folder tests expect.
  (cd "$(dirname "$exe")" && env "${envs[@]}" timeout 600 "$wine" "./$name.exe" --gtest_brief=1 "$@") \
    >"$log" 2>&1 || status=$?
  ran=$(sed -n 's/^\[==========\] \([0-9]*\) tests\? from .* ran\..*/\1/p' "$log" | tail -1)
  ok=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\..*/\1/p' "$log" | tail -1)
  ran=${ran:-0}
  ok=${ok:-0}
  bad=$((ran - ok))
  if [ "$status" -ne 0 ] && [ "$bad" -eq 0 ]; then bad=1; fi  # crashed or failed outside a test
  passed=$((passed + ok))
  failed=$((failed + bad))
  programs=$((programs + 1))
  if [ "$bad" -ne 0 ]; then
    failed_programs+=("$label")
    echo "[  FAILED  ] $label under Wine (exit $status):" >&2
    grep -E "^\[  FAILED  \]|: Failure" "$log" | sed "s/, where GetParam() = .*//" | head -30 >&2 || true
  else
    echo "[       OK ] $label: $ok tests under Wine"
  fi
}

for exe in "$build"/tests/test_*.exe; do
  [ -e "$exe" ] || continue
  [ "$(basename "$exe")" = test_win32ui.exe ] && continue  # needs a display: see below
  run_program "$exe" "$(basename "$exe" .exe)" LANG=C.UTF-8 LC_ALL=C.UTF-8 --
done
# The user's locale and code page once more as a Russian Windows has them.
if [ -e "$build/tests/test_win32.exe" ]; then
  run_program "$build/tests/test_win32.exe" "test_win32 (ru_RU)" LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 -- \
    --gtest_filter='*Ansi*:*UserNumberLocale*'
fi

# The Windows program itself: the sample office drawn from a command line
# with a Russian caption in it.
if [ -e "$build/cabledraw.exe" ] && [ -d samples/office ]; then
  programs=$((programs + 1))
  office="$build/smoke-office"
  rm -rf "$office"
  cp -r samples/office "$office"
  smoke_status=0
  (cd "$build" && timeout 300 "$wine" ./cabledraw.exe --headless --office smoke-office --locale ru_RU \
      --click "Нарисовать" --stats) >"$build/smoke.wine.log" 2>&1 || smoke_status=$?
  # Windows ends lines with CR LF.
  if [ "$smoke_status" -eq 0 ] && tr -d '\r' <"$build/smoke.wine.log" | grep -qx "message: операция завершена"; then
    passed=$((passed + 1))
    echo "[       OK ] cabledraw.exe drew the sample office under Wine"
  else
    failed=$((failed + 1))
    failed_programs+=("cabledraw.exe")
    echo "[  FAILED  ] cabledraw.exe on the sample office (exit $smoke_status):" >&2
    head -20 "$build/smoke.wine.log" >&2
  fi
fi

# The office check of the Windows program on the sample office: every line ok.
if [ -e "$build/cabledraw.exe" ] && [ -d samples/office ]; then
  programs=$((programs + 1))
  office="$build/check-office"
  rm -rf "$office"
  cp -r samples/office "$office"
  check_status=0
  (cd "$build" && timeout 300 "$wine" ./cabledraw.exe --check-office --office check-office --report check-office.txt) \
    >"$build/check-office.wine.log" 2>&1 || check_status=$?
  if [ "$check_status" -eq 0 ] && tr -d '\r' <"$build/check-office.txt" | tail -1 | grep -q " checks: all ok$"; then
    passed=$((passed + 1))
    echo "[       OK ] cabledraw.exe --check-office on the sample office under Wine"
  else
    failed=$((failed + 1))
    failed_programs+=("cabledraw.exe --check-office")
    echo "[  FAILED  ] cabledraw.exe --check-office on the sample office (exit $check_status):" >&2
    grep -v "^ok | " "$build/check-office.wine.log" | head -20 >&2
  fi
fi

# The package a user unpacks (cpack's zip): what it holds, then its program
# run from a folder with a Cyrillic name against the test server (the
# sample office served over COM by another process), once with the stencil
# open as "orvanta.vssx" and once with no stencil open at all: the office
# check all ok, the sample drawn.
# What is not ok in a file of lines, or that it is missing; never fails.
not_ok() {
  if [ -e "$1" ]; then tr -d '\r' <"$1" | grep -v '^ok | ' | head -5 || true; else echo "(no $1)"; fi
}
version=$(sed -n 's/^project(cabledraw VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
package="cabledraw-$version-win64"
if [ -e "$build/cabledraw.exe" ] && [ -e "$build/tests/office_server.exe" ]; then
  programs=$((programs + 1))
  run="$build/zip-run"
  rm -rf "$run" "$build/$package.zip"
  mkdir -p "$run/Кабельный журнал"
  zip_failures=()
  if ! (cd "$build" && cpack -G ZIP) >"$run/cpack.log" 2>&1 || [ ! -e "$build/$package.zip" ]; then
    zip_failures+=("cpack made no $package.zip (see $run/cpack.log)")
  else
    held=$(unzip -Z1 "$build/$package.zip" | sort | tr '\n' ' ')
    wanted="$package/README-ru.txt $package/cabledraw.exe $package/default.fnv $package/default.nnn $package/orvanta.vssx $package/velmora.vstx "
    [ "$held" = "$wanted" ] || zip_failures+=("the zip holds: $held")
    unzip -q "$build/$package.zip" -d "$run/Кабельный журнал"
    x86_64-w64-mingw32-objdump -h "$run/Кабельный журнал/$package/cabledraw.exe" | grep -q "\.debug" &&
      zip_failures+=("cabledraw.exe is not stripped")
    # Wine maps the folder's Cyrillic name by the locale's character set.
    export LANG=C.UTF-8 LC_ALL=C.UTF-8
    for stencil in orvanta.vssx none; do
      cp -r samples/office "$run/office-$stencil"
      (cd "$run" && exec timeout 400 "$wine" ../tests/office_server.exe "office-$stencil" "$stencil" "ready-$stencil" \
          "stop-$stencil") >"$run/server-$stencil.log" 2>&1 &
      server=$!
      for _ in $(seq 300); do [ -e "$run/ready-$stencil" ] && break; sleep 0.2; done
      if [ ! -e "$run/ready-$stencil" ]; then
        zip_failures+=("the test server did not start (stencil $stencil): $(not_ok "$run/server-$stencil.log")")
      else
        folder="$run/Кабельный журнал/$package"
        # The shipped settings' decimal commas, as a Russian Windows reads them.
        (cd "$folder" && timeout 300 "$wine" ./cabledraw.exe --check-office \
            --locale ru_RU --report "check-$stencil.txt") >"$run/check-$stencil.log" 2>&1 || true
        { tr -d '\r' <"$folder/check-$stencil.txt" | tail -1 | grep -q " checks: all ok$"; } 2>/dev/null ||
          zip_failures+=("--check-office with stencil $stencil: $(not_ok "$folder/check-$stencil.txt")")
        (cd "$folder" && timeout 300 "$wine" ./cabledraw.exe --headless \
            --locale ru_RU --click "Нарисовать") >"$run/draw-$stencil.log" 2>&1 || true
        tr -d '\r' <"$run/draw-$stencil.log" | grep -qx "message: операция завершена" ||
          zip_failures+=("Нарисовать with stencil $stencil: $(not_ok "$run/draw-$stencil.log")")
      fi
      touch "$run/stop-$stencil"
      wait "$server" 2>/dev/null || true
    done
    unset LANG LC_ALL
  fi
  if ((${#zip_failures[@]})); then
    failed=$((failed + 1))
    failed_programs+=("$package.zip")
    echo "[  FAILED  ] $package.zip:" >&2
    printf '  %s\n' "${zip_failures[@]}" >&2
  else
    passed=$((passed + 1))
    echo "[       OK ] $package.zip unpacked into a Cyrillic folder: the office check all ok and the sample drawn against the test server, with the stencil open as orvanta.vssx and with none open"
  fi
fi

# ---------------------------------------------------------------------------
# The native window and the system's dialogs need a display: a private Xvfb
# server. Its tests, then screenshots of the window and of the save dialog
# (left in $build/screenshots) taken while the program runs on it.
if [ -e "$build/tests/test_win32ui.exe" ]; then
  display_file="$build/xvfb.display"
  rm -f "$display_file"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
  ui_display=":$(head -1 "$display_file")"
  # Programs of a Wine session started without a display share its desktop:
  # the window programs need a session of their own.
  wineserver -w

  run_program "$build/tests/test_win32ui.exe" test_win32ui DISPLAY="$ui_display" LANG=C.UTF-8 LC_ALL=C.UTF-8 --
  # The window's layout once more on a screen of 144 dots per inch (the
  # system's resolution a user sets), then the prefix back at 96.
  desktop='HKCU\Control Panel\Desktop'
  "$wine" reg add "$desktop" /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
  run_program "$build/tests/test_win32ui.exe" "test_win32ui (144 dpi)" DISPLAY="$ui_display" LANG=C.UTF-8 \
    LC_ALL=C.UTF-8 CABLEDRAW_TEST_DPI=144 -- --gtest_filter='*ControlPlacement*:WindowFrame.*'
  "$wine" reg add "$desktop" /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1

  # screenshot NAME TITLE-PATTERN [ARGS...]: starts the program, waits for a
  # window whose title matches, photographs the screen, ends the program.
  shots="$build/screenshots"
  shot_folder="$build/screenshot-run"
  rm -rf "$shot_folder"
  mkdir -p "$shots" "$shot_folder"
  cp "$build/cabledraw.exe" "$shot_folder/"
  screenshot() {
    local name=$1 title=$2 pid shown=1
    shift 2
    rm -f "$shots/$name.png"
    (cd "$shot_folder" && DISPLAY="$ui_display" LANG=C.UTF-8 LC_ALL=C.UTF-8 exec "$wine" ./cabledraw.exe "$@") \
      >"$shot_folder/$name.log" 2>&1 &
    pid=$!
    for _ in $(seq 120); do
      DISPLAY="$ui_display" xwininfo -root -tree 2>/dev/null | grep -qE "\"($title)\"" && { shown=0; break; }
      sleep 0.25
    done
    sleep 1  # drawn
    [ "$shown" -eq 0 ] && DISPLAY="$ui_display" import -window root "$shots/$name.png"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    return "$shown"
  }
  programs=$((programs + 1))
  if screenshot window "Excel" && screenshot save-dialog "Save As|Сохранить как" --click "Сохр. настр."; then
    passed=$((passed + 1))
    echo "[       OK ] cabledraw.exe showed its window and the save dialog (screenshots in $shots)"
  else
    failed=$((failed + 1))
    failed_programs+=("cabledraw.exe window")
    echo "[  FAILED  ] cabledraw.exe did not show its window or the save dialog on the screen" >&2
  fi
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
fi
# ---------------------------------------------------------------------------

echo "[==========] $((passed + failed)) tests from $programs runs of Windows test programs under Wine."
echo "[  PASSED  ] $passed tests."
if ((${#failed_programs[@]})); then
  echo "[  FAILED  ] $failed tests, in: ${failed_programs[*]}"
fi
echo "wine: $passed passed, $failed failed"
[ "$build_status" -eq 0 ] && [ "$failed" -eq 0 ] && [ "$programs" -gt 0 ]
