#!/usr/bin/env bash
# Starts the program in a real X window (Xvfb), types a search text, presses Enter, waits
# until rows are drawn in the result list, and saves a screenshot.
#   real_window_check.sh PROGRAM SCREENSHOT
set -euo pipefail
. "$(dirname "$0")/x_display.sh"
program=$1
screenshot=$2

work=$(mktemp -d)
cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A desktop folder with a few Pascal files, some of which hold the text.
mkdir -p "$work/Desktop/src"
for i in 1 2 3 4 5 6; do
  printf 'unit U%s;\ninterface\n{ comment }\nbegin\n  ShowMessage(%s);\nend.\n' "$i" "$([ $((i % 2)) = 0 ] && echo "'needle'" || echo "'hay'")" \
    > "$work/Desktop/src/unit$i.pas"
done

start_xvfb "$work/xvfb.log"

# The program starts in the POSIX locale, as on a fresh system: its title must reach X
# intact all the same, in both title properties.
env -u LANG -u LANGUAGE -u LC_ALL -u LC_CTYPE HOME="$work" XDG_RUNTIME_DIR="$work" DISPLAY="$display" \
  QT_QPA_PLATFORM=xcb "$program" >"$work/app.log" 2>&1 &
app=$!
wait_for_window "$app"
if [ -z "$window" ]; then
  kill -0 "$app" 2>/dev/null && echo "the window did not appear" || echo "the program ended before its window appeared"
  echo "--- the program's output:"
  cat "$work/app.log"
  echo "--- the windows that exist, with their titles:"
  DISPLAY=$display xdotool search --name "" 2>/dev/null | while read -r id; do
    DISPLAY=$display xprop -id "$id" WM_NAME _NET_WM_NAME 2>&1 | tr '\n' ' '
    echo
  done
  exit 1
fi
for property in WM_NAME _NET_WM_NAME; do
  title=$(LC_ALL=C.UTF-8 DISPLAY=$display xprop -id "$window" "$property")
  case $title in
    *'"화일에서 지정한 문자열 찾아 내기"') ;;
    *) echo "wrong title property: $title"; exit 1 ;;
  esac
done

# The result list's body, in screen coordinates (the window sits at 195,273 and no window
# manager moves it): rows darken it once they are drawn.
darkness() {
  DISPLAY=$display import -window root "$screenshot"
  convert "$screenshot" -crop 200x280+200+480 -colorspace Gray -format '%[fx:1-mean]' info:
}
sleep 0.5
empty=$(darkness)

DISPLAY=$display xdotool windowfocus --sync "$window" 2>/dev/null || true
DISPLAY=$display xdotool type --delay 30 needle
DISPLAY=$display xdotool key Return

for _ in $(seq 300); do
  dark=$(darkness)
  if awk -v d="$dark" -v e="$empty" 'BEGIN { exit !(d > e + 0.004) }'; then
    echo "rows drawn (darkness $empty -> $dark)"
    # Click the first row: the preview loads it with the match selected.
    DISPLAY=$display xdotool mousemove 230 485 click 1
    sleep 1
    DISPLAY=$display import -window "$window" "$screenshot"
    echo "screenshot: $screenshot"
    exit 0
  fi
  sleep 0.1
done
echo "no rows were drawn; last screenshot: $screenshot"
exit 1
