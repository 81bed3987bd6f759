#!/usr/bin/env bash
# Installs what is missing, builds the Windows program and starts it under Wine
# on the current display. With no usable display it starts a private Xvfb, runs
# the program in a 1920x1080 Wine virtual desktop, saves a screenshot once the
# window is up, prints the screenshot's path and closes the program again.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

build=${KS_BUILD:-build}/win
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target kousuan
exe=$(realpath "$build/src/app/kousuan.exe")

export LC_ALL=zh_CN.UTF-8
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX=$HOME/.cache/kousuan/wine64
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "run: making the Wine prefix $WINEPREFIX (once)"
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1
  wineserver -w
fi

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec wine "$exe"
fi

# No display: one of our own.
n=90
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
export DISPLAY=":$n"
Xvfb "$DISPLAY" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
finish() {
  wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap finish EXIT

# Polls "$@" every 0.1 s until it succeeds or the seconds in $1 have passed.
poll() {
  local tries=$(($1 * 10))
  shift
  for _ in $(seq "$tries"); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}
poll 10 xdpyinfo >/dev/null 2>&1 || { echo "run: Xvfb did not start on $DISPLAY" >&2; exit 1; }

title="随机生成5以内加减法100道"
window_up() {
  local id
  id=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$title" | awk '{print $1}' | head -n 1)
  [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q "IsViewable"
}

wine explorer /desktop=kousuan,1920x1080 "$exe" >/dev/null 2>&1 &
if ! poll 60 window_up; then
  echo "run: the program's window did not appear within 60 s" >&2
  exit 1
fi
sleep 1  # let the controls paint before the picture is taken
shot=$(realpath -m "$build/screenshot.png")
import -window root "$shot"
echo "screenshot: $shot"

# Close it as a user would: WM_CLOSE to its window, sent from inside its desktop.
wine explorer /desktop=kousuan,1920x1080 taskkill /im kousuan.exe >/dev/null 2>&1 || true
window_gone() { ! window_up; }
poll 15 window_gone || echo "run: the program's window did not close" >&2
