#!/usr/bin/env bash
# Drives the result list and the find-next keys in a real X window (Xvfb), from the
# keyboard and the mouse, on a private session bus that a stand-in file manager serves:
#   - the focused row's frame; the Menu key's menu with "전체 경로 복사" chosen by keys puts
#     the path's bytes on the clipboard and the primary selection (read with xclip);
#   - "파일 위치 열기" asks the file manager to show the file's URI;
#   - F3 past the last match shows the note under the find-next box, which goes by itself;
#   - a row dragged onto a drop target of ours gives it text/uri-list and text/plain.
# The file's name is not valid UTF-8 and holds a space. Screenshots: PREFIX-*.png.
#   result_actions_check.sh PROGRAM FILE_MANAGER_STAND_IN DROP_TARGET PREFIX
set -euo pipefail
if [ -z "${FIF_ON_PRIVATE_BUS:-}" ]; then
  exec env FIF_ON_PRIVATE_BUS=1 dbus-run-session -- "$0" "$@"
fi
. "$(dirname "$0")/x_display.sh"
program=$1
stand_in=$2
drop_target=$3
prefix=$4
for tool in xclip xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "$tool is missing"; exit 1; }
done

work=$(mktemp -d)
cleanup() {
  for pid in "${app:-}" "${manager:-}" "${target:-}" "${xvfb:-}"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*"; echo "--- the program's output:"; cat "$work/app.log"; exit 1; }

# One file that holds the text once, under a name of Hangul, a space and a byte that is not UTF-8.
name=$'\xed\x95\x9c b\xff.pas'
mkdir -p "$work/Desktop/src"
printf 'unit A;\nbegin\n  needle;\nend.\n' >"$work/Desktop/src/$name"
path="$work/Desktop/src/$name"
uri=$(python3 -c 'import os, sys, urllib.parse; print("file://" + urllib.parse.quote(os.fsencode(sys.argv[1]), safe="/"))' "$path")

start_xvfb "$work/xvfb.log"
x() { DISPLAY=$display "$@"; }

"$stand_in" "$work/shown" >"$work/manager.log" 2>&1 &
manager=$!
for _ in $(seq 100); do grep -q ready "$work/manager.log" 2>/dev/null && break; sleep 0.1; done
grep -q ready "$work/manager.log" || { cat "$work/manager.log"; fail "the stand-in file manager did not start"; }

env HOME="$work" XDG_RUNTIME_DIR="$work" DISPLAY="$display" QT_QPA_PLATFORM=xcb "$program" >"$work/app.log" 2>&1 &
app=$!
wait_for_window "$app"
[ -n "$window" ] || fail "the window did not appear"

# The window sits at 195,273 (no window manager moves it). Its regions on the screen:
first_row="55x15+197+468"     # the left end of the result list's first row (the empty list's text is centred)
first_row_x=230
first_row_y=476
under_row="100x60+205+490"    # the list's empty part under its one row, where the menu comes
preview="150x40+470+470"      # the viewer's first lines
note_area="160x26+438+471"    # just below the find-next box (438,449, 21 high)

# Waits up to $1 seconds for the command that follows to succeed.
wait_until() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 5))); do "$@" && return 0; sleep 0.2; done
  "$@"
}
shot() { x import -window root "$work/screen.png"; }
# How dark a region of the last shot is, from 0 (white) to 1.
darkness() { convert "$work/screen.png" -crop "$1" -colorspace Gray -format '%[fx:1-mean]' info:; }
# The share of a region of the last shot in one colour.
share() {
  convert "$work/screen.png" -crop "$1" -fill black +opaque "$2" -fill white -opaque "$2" -colorspace Gray \
    -format '%[fx:mean]' info:
}
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }
darker_than() { shot && above "$(darkness "$1")" "$2"; }
note_shown() { shot && above "$(share "$note_area" 'rgb(255,255,225)')" 0.2; }
note_gone() { shot && ! above "$(share "$note_area" 'rgb(255,255,225)')" 0.02; }
row_focused() { shot && above "$(share "$first_row" 'rgb(0,120,215)')" 0.3; }
holds_path() { cmp -s <(x xclip -o -selection "$1" 2>/dev/null) <(printf '%s' "$path"); }
sleep 0.5
shot
empty_row=$(darkness "$first_row")
empty_preview=$(darkness "$preview")

# A search from the keyboard, then the list by Shift+Tab: the mask box, Find, the folder
# tree, the list. Down focuses its first row.
x xdotool windowfocus --sync "$window" 2>/dev/null || true
x xdotool type --delay 30 needle
x xdotool key Return
wait_until 60 darker_than "$first_row" "$(awk -v e="$empty_row" 'BEGIN { print e + 0.02 }')" || fail "no row was drawn"
x xdotool key shift+Tab shift+Tab shift+Tab shift+Tab Down
wait_until 20 row_focused || fail "the first row was not focused by the keys"
sleep 0.3
x import -window "$window" "$prefix-focus_frame.png"
empty_under_row=$(darkness "$under_row")
menu_shown() { darker_than "$under_row" "$(awk -v e="$empty_under_row" 'BEGIN { print e + 0.01 }')"; }

# The menu by the Menu key; the third item, "전체 경로 복사", by keys.
x xdotool key Menu
wait_until 20 menu_shown || fail "no menu came up"
convert "$work/screen.png" -crop 500x300+190+420 +repage "$prefix-menu.png"
x xdotool key Down Down Down Return
wait_until 20 holds_path clipboard || fail "the clipboard does not hold the path's bytes"
holds_path primary || fail "the primary selection does not hold the path's bytes"
echo "전체 경로 복사: the clipboard and the primary selection hold the path's bytes"

# "파일 위치 열기": the file manager is asked to show the file.
wait_until 20 eval '! menu_shown' || fail "the menu did not go"
x xdotool key Menu
wait_until 20 menu_shown || fail "no menu came up"
x xdotool key Down Down Return
wait_until 20 test -s "$work/shown"
[ "$(cat "$work/shown" 2>/dev/null)" = "$uri" ] || fail "the file manager was asked for '$(cat "$work/shown" 2>/dev/null)', not '$uri'"
echo "파일 위치 열기: the file manager was asked to show $uri"

# Enter loads the preview with the match selected; F3 finds no further one: the note.
wait_until 20 eval '! menu_shown' || fail "the menu did not go"
x xdotool key Return
wait_until 20 darker_than "$preview" "$(awk -v e="$empty_preview" 'BEGIN { print e + 0.02 }')" || fail "the preview did not load"
sleep 0.3
x xdotool key F3
wait_until 20 note_shown || fail "no note under the find-next box"
cp "$work/screen.png" "$prefix-note.png"
wait_until 30 note_gone || fail "the note did not go away"
echo "F3 past the last match: the note showed and went away by itself"

# A drag of the row onto our drop target, left of the window.
DISPLAY=$display QT_QPA_PLATFORM=xcb "$drop_target" 10 10 >"$work/dropped" 2>"$work/target.log" &
target=$!
wait_until 20 x xdotool search --onlyvisible --name "drop target" >/dev/null 2>&1 || fail "the drop target did not come"
sleep 0.5
x xdotool mousemove "$first_row_x" "$first_row_y"
sleep 0.2
x xdotool mousedown 1
for step in $(seq 1 12); do
  x xdotool mousemove $((first_row_x - step * 11)) $((first_row_y - step * 30))
  sleep 0.08
done
x xdotool mousemove 95 110
sleep 0.3
x import -window root "$prefix-drag.png"
x xdotool mouseup 1
wait_until 30 eval '! kill -0 "$target" 2>/dev/null' || fail "nothing was dropped on the drop target"
hex() { od -An -tx1 | tr -d ' \n'; }
grep -qx "text/uri-list $(printf '%s\r\n' "$uri" | hex)" "$work/dropped" || { cat "$work/dropped"; fail "no text/uri-list of the file was dropped"; }
# A Qt receiver reads text/plain as UTF-8 text, so the byte that is not UTF-8 arrives as
# U+FFFD here; other programs get the bytes, as xclip got them from the clipboard, which
# Qt serves by the same code.
as_qt_reads=$(python3 -c 'import os, sys; sys.stdout.buffer.write(os.fsencode(sys.argv[1]).decode("utf-8", "replace").encode())' "$path" | hex)
grep -qx "text/plain $as_qt_reads" "$work/dropped" || { cat "$work/dropped"; fail "no text/plain of the path was dropped"; }
echo "drag: the drop target got text/uri-list and text/plain of the file"
echo "screenshots: $prefix-*.png"
