#!/usr/bin/env bash
# Installs what is missing, builds the program (not the tests) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "findinfiles needs a graphical desktop (DISPLAY or WAYLAND_DISPLAY is not set)" >&2
  exit 1
fi
scripts/install-deps.sh
# Texts and file names are UTF-8: a caller without a UTF-8 locale gets C.UTF-8.
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target findinfiles
exec build/src/app/findinfiles "$@"
