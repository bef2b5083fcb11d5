#!/usr/bin/env bash
# Installs the build into a temporary folder (DESTDIR) as a package would, under /usr,
# checks that every desktop file is there and passes its validator.
#   install_check.sh BUILD_DIR
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

DESTDIR=$root cmake --install "$build" --prefix /usr >"$root.log" 2>&1 || { cat "$root.log"; rm -f "$root.log"; exit 1; }
rm -f "$root.log"
share=$root/usr/share

missing=0
expect() { [ -e "$root/$1" ] || { echo "not installed: /$1"; missing=1; }; }
expect usr/bin/findinfiles
expect usr/share/applications/findinfiles.desktop
expect usr/share/metainfo/io.github.findinfiles.metainfo.xml
expect usr/share/icons/hicolor/scalable/apps/findinfiles.svg
for size in 16 24 32 48 64 128 256; do
  expect "usr/share/icons/hicolor/${size}x${size}/apps/findinfiles.png"
done
[ -x "$root/usr/bin/findinfiles" ] || { echo "/usr/bin/findinfiles is not executable"; missing=1; }
[ "$missing" = 0 ] || exit 1

# Every PNG has the size its folder names.
for png in "$share"/icons/hicolor/*x*/apps/findinfiles.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  actual=$(identify -format '%wx%h' "$png")
  [ "$actual" = "$size" ] || { echo "$png is $actual, not $size"; exit 1; }
done

# Both fail on an error or a warning; hints and pedantic notes pass.
desktop-file-validate "$share/applications/findinfiles.desktop"
appstreamcli validate --no-net "$share/metainfo/io.github.findinfiles.metainfo.xml"
echo "installed and valid"
