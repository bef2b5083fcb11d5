#!/usr/bin/env bash
# Installs what is missing, builds, and runs the tests.
#   ./test.sh          everything: the whole program, then again under AddressSanitizer
#                      with UndefinedBehaviorSanitizer, then under ThreadSanitizer
#   ./test.sh quick    the normal build's tests only (folder build/)
#   ./test.sh asan     the AddressSanitizer suite only (build-asan/)
#   ./test.sh tsan     the ThreadSanitizer suite only (build-tsan/)
# Extra arguments go to ctest, e.g. ./test.sh quick -R search_tests
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-all}
case $mode in
  all | quick | asan | tsan) if [ $# -gt 0 ]; then shift; fi ;;
  -*) mode=all ;;
  *) echo "usage: $0 [quick|asan|tsan] [ctest arguments...]" >&2; exit 2 ;;
esac

scripts/install-deps.sh
jobs=$(nproc)
# Tests of the window run on Qt's offscreen platform; the real-window checks start Xvfb.
export QT_QPA_PLATFORM=offscreen
# Texts and file names are UTF-8: a caller without a UTF-8 locale (a fresh system has
# none) gets C.UTF-8, which every Debian system has.
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8
# The longest any one test may take; each test also has its own limit (tests/CMakeLists.txt).
timeout=300

# Runs one suite. Each suite has its own folder, so switching modes rebuilds nothing.
run_suite() {  # folder, cmake arguments...
  local folder=$1
  shift
  echo "=== $folder"
  cmake -S . -B "$folder" "$@" >/dev/null
  cmake --build "$folder" -j"$jobs"
  ctest --test-dir "$folder" --output-on-failure -j"$jobs" --timeout "$timeout" "${ctest_args[@]}"
}
ctest_args=("$@")

normal() { run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFIF_ENGINE_ONLY=OFF; }

asan() {
  local flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DFIF_ENGINE_ONLY=OFF \
      -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags"
}

# The whole program under ThreadSanitizer; the engine's, the preview's and the window's
# tests run (the threads are there: the search, its read-ahead, the preview's readers, Qt's
# pool). Qt is not built with it: scripts/tsan.supp says what of Qt's is not looked at.
tsan() {
  local flags="-fsanitize=thread -O1"
  [ ${#ctest_args[@]} -gt 0 ] || ctest_args=(-R '^(text_tests|search_tests|platform_tests|preview_.*|form1_tests)$')
  TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/scripts/tsan.supp" \
    run_suite build-tsan -DCMAKE_BUILD_TYPE=Debug -DFIF_ENGINE_ONLY=OFF \
      -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread"
}

case $mode in
  quick) normal ;;
  asan) asan ;;
  tsan) tsan ;;
  all)
    # Stops at the first suite that fails, so the output ends with its ctest summary.
    normal
    asan
    tsan
    ;;
esac
