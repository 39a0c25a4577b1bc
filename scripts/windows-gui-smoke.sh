#!/usr/bin/env bash
# GUI smoke test of update.exe under Wine and Xvfb, driven like a user with the keyboard:
#   scripts/windows-gui-smoke.sh [build folder]      (default build-win)
#
# In a fresh Wine prefix (build/gui-smoke/prefix) with the installed program's marker file in
# C:\ProgramData\Zorivento\source\html\ it runs update.exe twice from a demo package
# (scripts/make-demo.sh, AES-256):
#   1. with a package whose archive password is not the program's: "Обновить" brings up the
#      password prompt, which is photographed; the program is then ended.
#   2. with the right package: the main window and the About window (menu "О программе") are
#      photographed, "Обновить" installs the update, the success message is photographed and
#      the installed files are compared byte for byte with the archive as 7-Zip extracts it.
# Screenshots go to build/screenshots/*.png. Needs wine, Xvfb, xdotool and ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=$(cd "${1:-build-win}" && pwd)
exe=$build/update.exe
[ -f "$exe" ] || { echo "gui-smoke: $exe not found; build the Windows target update first" >&2; exit 1; }
for tool in wine wineboot wineserver Xvfb xdotool import convert compare 7zz; do
  command -v "$tool" > /dev/null || { echo "gui-smoke: $tool is missing" >&2; exit 1; }
done

work=$build/gui-smoke
shots=$build/screenshots
rm -rf "$work"
mkdir -p "$work" "$shots"

export WINEPREFIX=$work/prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
# The updater's users are Russian: Wine takes the ANSI code page (1251) of config.ini from the
# locale's name, and names files in the locale's character set, so the locale is built here
# (an ungenerated one would leave Wine with ASCII file names).
mkdir -p "$work/locale"
localedef -i ru_RU -f UTF-8 "$work/locale/ru_RU.UTF-8" > /dev/null 2>&1 || true
[ -f "$work/locale/ru_RU.UTF-8/LC_CTYPE" ] || { echo "gui-smoke: localedef could not build ru_RU.UTF-8" >&2; exit 1; }
russian=(env LC_ALL=ru_RU.UTF-8 LOCPATH="$work/locale")
wine() { "${russian[@]}" wine "$@"; }
wineboot() { "${russian[@]}" wineboot "$@"; }

xvfb_pid=
cleanup() {
  wineserver -k 2> /dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null || true
}
trap cleanup EXIT

# A display of our own: Xvfb picks a free number and writes it to the descriptor.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")

echo "gui-smoke: new Wine prefix"
wineboot -i > "$work/wineboot.log" 2>&1
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f > /dev/null 2>&1
# Times New Roman is not shipped with Wine; Liberation Serif has its metrics. Tahoma is Wine's own.
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Times New Roman' /d 'Liberation Serif' /f > /dev/null 2>&1
wineserver -w

target=$WINEPREFIX/drive_c/ProgramData/Zorivento/source/html
install_marker() {
  rm -rf "$target"
  mkdir -p "$target"
  cp "$work/package/profile/Zorivento/source/html/abouttrv.htm" "$target/"
}

bash scripts/make-demo.sh "$work/package" > /dev/null
UPDATE_ARCHIVE_PASSWORD=not-the-programs-password bash scripts/make-demo.sh "$work/foreign" > /dev/null
cp "$exe" "$work/package/update.exe"
cp "$exe" "$work/foreign/update.exe"

shot=$work/screen.png
capture() { import -window root "$1"; }
# Waits (up to 60 s) until the screen differs from the last capture, then lets it settle.
wait_for_change() {
  local before=$work/before.png
  cp "$shot" "$before"
  for _ in $(seq 120); do
    sleep 0.5
    capture "$shot"
    if [ "$(compare -metric AE "$before" "$shot" null: 2>&1 || true)" != 0 ]; then
      sleep 1
      capture "$shot"
      return 0
    fi
  done
  echo "gui-smoke: the screen did not change: $1" >&2
  return 1
}
# The windows on the screen, cut out of the desktop's plain background.
save_shot() { convert "$shot" -trim +repage "$shots/$1.png"; echo "gui-smoke: screenshot $shots/$1.png"; }
key() { xdotool key --delay 150 "$@"; sleep 0.3; }

# Starts update.exe from the package folder (it opens res\gsm.zip relative to it) on Wine's
# virtual desktop, which draws the window frames, and waits for the main window.
program_pid=
start_program() {
  capture "$shot"
  (cd "$1" && exec "${russian[@]}" wine explorer /desktop=smoke,1024x768 update.exe > "$work/program.log" 2>&1) &
  program_pid=$!
  wait_for_change "main window of $1"
}
# Tab order of the main window: "Выход" (focused first), the radio group, "Обновить".
press_update() { key Tab Tab space; }
wait_program_end() {
  for _ in $(seq 120); do kill -0 "$program_pid" 2> /dev/null || return 0; sleep 0.5; done
  echo "gui-smoke: update.exe did not end" >&2
  return 1
}

echo "gui-smoke: wrong archive password"
install_marker
start_program "$work/foreign"
press_update
wait_for_change "password prompt"
save_shot password_prompt
wineserver -k
wait "$program_pid" 2> /dev/null || true

echo "gui-smoke: update"
install_marker
start_program "$work/package"
save_shot main_window
key alt Right Down Down Return  # menu "О программе", item "О программе"
wait_for_change "About window"
save_shot about_window
key Return  # "Ok" has the focus
wait_for_change "About window closed"
press_update
wait_for_change "success message"
save_shot update_finished
key Return
key alt+F4
wait_program_end

echo "gui-smoke: installed files against 7-Zip's extraction"
password=${UPDATE_ARCHIVE_PASSWORD:-$(sed -n 's/^set(UPDATE_ARCHIVE_PASSWORD "\([^"]*\)".*/\1/p' CMakeLists.txt)}
mkdir -p "$work/expected"
# 7-Zip reads the password from its standard input, so it never shows in the process list.
printf '%s\n' "$password" | 7zz x -bso0 -bsp0 -o"$work/expected" "$work/package/res/gsm.zip" > /dev/null
if diff -r "$work/expected" "$target"; then
  echo "gui-smoke: $(find "$target" -type f | wc -l) installed files match"
else
  echo "gui-smoke: installed files differ from the archive" >&2
  exit 1
fi
