#!/usr/bin/env bash
# Without a display the program says so in one plain line and ends with status 1,
# instead of Qt's abort.
#   no_display_check.sh PROGRAM
set -uo pipefail
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" 2>&1)
status=$?
expected="findinfiles needs a graphical desktop (DISPLAY or WAYLAND_DISPLAY is not set)"
if [ "$status" = 1 ] && [ "$output" = "$expected" ]; then
  echo "$output"
  exit 0
fi
echo "status $status, output:"
echo "$output"
exit 1
