#!/usr/bin/env bash
# Installs the build into a temporary folder (DESTDIR) as a package would, under /usr,
# checks that every file is there and that the desktop entry and the AppStream data pass
# their validators without a remark, then makes the Debian package as `cpack -G DEB` makes
# it and checks it with lintian: no error, no warning.
#   install_check.sh BUILD_DIR
# The build must be complete: cpack first builds whatever is missing.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root

# Runs a command quietly; its output only when it fails.
quiet() {
  "$@" >"$work/log" 2>&1 || { cat "$work/log"; echo "failed: $*"; exit 1; }
}

quiet env DESTDIR="$root" cmake --install "$build" --prefix /usr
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
expect usr/share/man/man1/findinfiles.1.gz
expect usr/share/doc/findinfiles/copyright
expect usr/share/doc/findinfiles/changelog.gz
[ -x "$root/usr/bin/findinfiles" ] || { echo "/usr/bin/findinfiles is not executable"; missing=1; }
[ "$missing" = 0 ] || exit 1

# Every PNG has the size its folder names.
for png in "$share"/icons/hicolor/*x*/apps/findinfiles.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  actual=$(identify -format '%wx%h' "$png")
  [ "$actual" = "$size" ] || { echo "$png is $actual, not $size"; exit 1; }
done

# The manual page reads without a warning of man or groff.
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$share/man/man1/findinfiles.1.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "the manual page: $warnings"; exit 1; }

# The validators pass with remarks too (hints, pedantic notes); here a remark fails.
remarks=$(desktop-file-validate "$share/applications/findinfiles.desktop" 2>&1) || { echo "$remarks"; exit 1; }
[ -z "$remarks" ] || { echo "$remarks"; exit 1; }
remarks=$(appstreamcli validate --pedantic --no-net "$share/metainfo/io.github.findinfiles.metainfo.xml" 2>&1) ||
  { echo "$remarks"; exit 1; }
if grep -qE '^[EWIP]: ' <<<"$remarks"; then echo "$remarks"; exit 1; fi
echo "installed; desktop entry, AppStream data and manual page valid"

# The package, then lintian. Informational tags are shown and pass.
quiet cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package"
package=$(echo "$work"/package/*.deb)
contents=$(dpkg-deb -c "$package")
for file in usr/share/man/man1/findinfiles.1.gz usr/share/doc/findinfiles/copyright; do
  grep -q " ./$file\$" <<<"$contents" || { echo "not in $(basename "$package"): /$file"; exit 1; }
done
lintian --allow-root --fail-on error,warning --display-info --pedantic "$package" ||
  { echo "lintian: errors or warnings in $(basename "$package")"; exit 1; }
echo "$(basename "$package"): lintian passed"
