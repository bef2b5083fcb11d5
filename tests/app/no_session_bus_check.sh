#!/usr/bin/env bash
# Starts the program in a real X window (Xvfb) as on a plain X session without a D-Bus
# session bus, runs a search, and checks under strace that it started no other program and
# created, wrote or removed no file: where no bus can be found, none may be started
# (dbus-launch would leave a daemon behind and write under $HOME/.dbus).
#   no_session_bus_check.sh PROGRAM SCREENSHOT
set -euo pipefail
. "$(dirname "$0")/x_display.sh"
program=$(realpath "$1")
screenshot=$2
command -v strace >/dev/null || { echo "strace is missing"; exit 1; }

work=$(mktemp -d)
# Ends the program and whatever it started: every process strace saw, by its id.
stop_traced() {
  [ -n "${tracer:-}" ] || return 0
  local pids
  pids=$(pgrep -P "$tracer" || true)
  [ -f "$work/strace.log" ] && pids="$pids $(awk '{ print $1 }' "$work/strace.log" | sort -u)"
  for pid in $pids; do kill "$pid" 2>/dev/null || true; done
  for _ in $(seq 50); do kill -0 "$tracer" 2>/dev/null || break; sleep 0.1; done
  for pid in $pids; do kill -9 "$pid" 2>/dev/null || true; done
  kill "$tracer" 2>/dev/null || true
  wait "$tracer" 2>/dev/null || true
  tracer=""
}
cleanup() {
  stop_traced
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A home with a few files on its desktop and an empty runtime folder: no bus socket, no
# address in the environment.
mkdir -m 700 "$work/home" "$work/runtime"
mkdir -p "$work/home/Desktop/src"
printf 'unit A;\nbegin needle end.\n' >"$work/home/Desktop/src/a.pas"
printf 'unit B;\nbegin hay end.\n' >"$work/home/Desktop/src/b.pas"
find "$work/home" "$work/runtime" | sort >"$work/before.txt"

start_xvfb "$work/xvfb.log"

# Processes (execve), and every call that creates, writes, renames or removes a file.
(cd "$work" && exec env -u DBUS_SESSION_BUS_ADDRESS -u DBUS_STARTER_ADDRESS -u DBUS_STARTER_BUS_TYPE \
  HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" DISPLAY=$display QT_QPA_PLATFORM=xcb \
  strace -f -qq -o "$work/strace.log" \
    -e trace=execve,execveat,fork,vfork,open,openat,creat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,link,linkat,symlink,symlinkat,truncate \
    "$program" >"$work/app.log" 2>&1) &
tracer=$!
wait_for_window "$tracer"
[ -n "$window" ] || { echo "the window did not appear"; cat "$work/app.log"; exit 1; }

# A search through the real window, so that more than the start-up is watched.
sleep 1
DISPLAY=$display xdotool windowfocus --sync "$window" 2>/dev/null || true
DISPLAY=$display xdotool type --delay 30 needle
DISPLAY=$display xdotool key Return
sleep 2
DISPLAY=$display import -window root "$screenshot"
echo "screenshot: $screenshot"
stop_traced

status=0
# One program only: the one started.
execs=$(grep -E 'execve(at)?\(' "$work/strace.log" | grep -v -F "\"$program\"" || true)
forks=$(grep -E '(^| )(v?fork)\(' "$work/strace.log" || true)
if [ -n "$execs$forks" ]; then
  echo "the program started other programs:"; echo "$execs$forks"; status=1
fi
# No file created or written: opens for writing of anything but devices, and any
# creation, renaming or removal that succeeded.
writes=$(grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC' "$work/strace.log" | grep -v -E '"/dev/|= -1 ' || true)
changes=$(grep -E '(mkdir|rename|unlink|link|symlink|creat|truncate)(at2?)?\(' "$work/strace.log" | grep -v -E '= -1 ' || true)
if [ -n "$writes$changes" ]; then
  echo "the program wrote to files:"; echo "$writes"; echo "$changes"; status=1
fi
find "$work/home" "$work/runtime" | sort >"$work/after.txt"
if ! cmp -s "$work/before.txt" "$work/after.txt"; then
  echo "files appeared or went:"; diff "$work/before.txt" "$work/after.txt" || true; status=1
fi
[ $status = 0 ] && echo "no process started, nothing written"
exit $status
