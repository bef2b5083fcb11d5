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
first_row="55x15+197+468"      # the left end of the result list's first row (the empty list's text is centred)
first_row_x=230
first_row_y=476
note_area="160x26+438+471"    # just below the find-next box (438,449, 21 high)

darkness() {
  x import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "$first_row" -colorspace Gray -format '%[fx:1-mean]' info:
}
# The share of the note's area in the tooltip's background colour.
note_shown() {
  x import -window root "$1"
  convert "$1" -crop "$note_area" -fill black +opaque 'rgb(255,255,225)' -fill white -opaque 'rgb(255,255,225)' \
    -colorspace Gray -format '%[fx:mean]' info:
}
sleep 0.5
empty=$(darkness)

# A search from the keyboard, then the list by Shift+Tab: the mask box, Find, the folder
# tree, the list. Down focuses its first row.
x xdotool windowfocus --sync "$window" 2>/dev/null || true
x xdotool type --delay 30 needle
x xdotool key Return
for _ in $(seq 300); do
  awk -v d="$(darkness)" -v e="$empty" 'BEGIN { exit !(d > e + 0.02) }' && break
  sleep 0.1
done
sleep 0.5
x xdotool key shift+Tab shift+Tab shift+Tab shift+Tab Down
sleep 0.5
x import -window "$window" "$prefix-focus_frame.png"

# The menu by the Menu key; the third item, "전체 경로 복사", by keys.
x xdotool key Menu
sleep 0.7
x import -window root "$work/menu.png"
convert "$work/menu.png" -crop 500x300+190+420 +repage "$prefix-menu.png"
x xdotool key Down Down Down Return
sleep 0.5
cmp <(x xclip -o -selection clipboard) <(printf '%s' "$path") || fail "the clipboard does not hold the path's bytes"
cmp <(x xclip -o -selection primary) <(printf '%s' "$path") || fail "the primary selection does not hold the path's bytes"
echo "전체 경로 복사: the clipboard and the primary selection hold the path's bytes"

# "파일 위치 열기": the file manager is asked to show the file.
x xdotool key Menu
sleep 0.7
x xdotool key Down Down Return
for _ in $(seq 200); do [ -s "$work/shown" ] && break; sleep 0.1; done
[ "$(cat "$work/shown" 2>/dev/null)" = "$uri" ] || fail "the file manager was asked for '$(cat "$work/shown" 2>/dev/null)', not '$uri'"
echo "파일 위치 열기: the file manager was asked to show $uri"

# Enter loads the preview with the match selected; F3 finds no further one: the note.
x xdotool key Return
sleep 1
x xdotool key F3
sleep 0.4
shown=$(note_shown "$prefix-note.png")
awk -v s="$shown" 'BEGIN { exit !(s > 0.2) }' || fail "no note under the find-next box (share $shown)"
for _ in $(seq 150); do
  gone=$(note_shown "$work/later.png")
  awk -v s="$gone" 'BEGIN { exit !(s < 0.02) }' && break
  sleep 0.1
done
awk -v s="$gone" 'BEGIN { exit !(s < 0.02) }' || fail "the note did not go away (share $gone)"
echo "F3 past the last match: the note showed and went away by itself"

# A drag of the row onto our drop target, left of the window.
DISPLAY=$display QT_QPA_PLATFORM=xcb "$drop_target" 10 10 >"$work/dropped" 2>"$work/target.log" &
target=$!
for _ in $(seq 100); do x xdotool search --name "drop target" >/dev/null 2>&1 && break; sleep 0.1; done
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
for _ in $(seq 100); do kill -0 "$target" 2>/dev/null || break; sleep 0.1; done
hex() { od -An -tx1 | tr -d ' \n'; }
grep -qx "text/uri-list $(printf '%s\r\n' "$uri" | hex)" "$work/dropped" || { cat "$work/dropped"; fail "no text/uri-list of the file was dropped"; }
# A Qt receiver reads text/plain as UTF-8 text, so the byte that is not UTF-8 arrives as
# U+FFFD here; other programs get the bytes, as xclip got them from the clipboard, which
# Qt serves by the same code.
as_qt_reads=$(python3 -c 'import os, sys; sys.stdout.buffer.write(os.fsencode(sys.argv[1]).decode("utf-8", "replace").encode())' "$path" | hex)
grep -qx "text/plain $as_qt_reads" "$work/dropped" || { cat "$work/dropped"; fail "no text/plain of the path was dropped"; }
echo "drag: the drop target got text/uri-list and text/plain of the file"
echo "screenshots: $prefix-*.png"
