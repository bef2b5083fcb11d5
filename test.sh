#!/usr/bin/env bash
# Installs what is missing, builds, and runs the tests.
#   ./test.sh          everything: the whole program, then again under AddressSanitizer
#                      with UndefinedBehaviorSanitizer, then under ThreadSanitizer, then the
#                      fuzz targets for a few seconds each
#   ./test.sh quick    the normal build's tests only (folder build/)
#   ./test.sh asan     the AddressSanitizer suite only (build-asan/)
#   ./test.sh tsan     the ThreadSanitizer suite only (build-tsan/): every in-process test
#   ./test.sh fuzz     the fuzz targets, 60 s each (build-fuzz/; FIF_FUZZ_SECONDS sets another time)
# Extra arguments go to ctest, e.g. ./test.sh quick -R search_tests
# The output ends with a summary: each suite that ran, its tests passed and failed, the
# time of its build and of its tests, and the totals in ctest's form.
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-all}
case $mode in
  all | quick | asan | tsan | fuzz) if [ $# -gt 0 ]; then shift; fi ;;
  -*) mode=all ;;
  *) echo "usage: $0 [quick|asan|tsan|fuzz] [ctest arguments...]" >&2; exit 2 ;;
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

# Each suite that ran, for the summary at the end: its name (the function that ran it) and
# folder, its tests passed and failed, and the seconds its build and its tests took.
suites=()

# Runs one suite. Each suite has its own folder, so switching modes rebuilds nothing. A
# failed build counts as one failed test of the suite.
run_suite() {  # folder, cmake arguments...
  local folder=$1 name=${FUNCNAME[1]:-}
  shift
  [ -n "$name" ] && [ "$name" != main ] || name=$folder
  echo "=== $name ($folder)"
  local started=$SECONDS built status=0 line
  if ! { cmake -S . -B "$folder" "$@" >/dev/null && cmake --build "$folder" -j"$jobs"; }; then
    suites+=("$name $folder 0 1 $((SECONDS - started)) 0 build-failed")
    return 1
  fi
  built=$SECONDS
  ctest --test-dir "$folder" --output-on-failure -j"$jobs" --timeout "$timeout" "${ctest_args[@]}" |
    tee "$folder/ctest.log" || status=$?
  # ctest's own last word: "100% tests passed, 0 tests failed out of 43".
  line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$folder/ctest.log" | tail -1)
  local failed total
  failed=$(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"${line:-0% tests passed, 0 tests failed out of 0}")
  total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"${line:-0% tests passed, 0 tests failed out of 0}")
  # A run that failed without a failed test (ctest stopped early) counts as one failure.
  [ "$status" = 0 ] || [ "$failed" != 0 ] || { failed=1; total=$((total + 1)); }
  suites+=("$name $folder $((total - failed)) $failed $((built - started)) $((SECONDS - built)) -")
  return "$status"
}
ctest_args=("$@")

# The summary over the suites that ran, also when one failed and ended the run. Its last
# line has ctest's form, over all of them.
summarise() {
  [ ${#suites[@]} -gt 0 ] || return 0
  local name folder passed failed build tests note all_passed=0 all_failed=0 all_seconds=0
  minutes() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }
  echo
  echo "=== Summary"
  printf '%-10s %-12s %7s %7s %8s %8s\n' suite folder passed failed build tests
  for suite in "${suites[@]}"; do
    read -r name folder passed failed build tests note <<<"$suite"
    printf '%-10s %-12s %7d %7d %8s %8s%s\n' "$name" "$folder" "$passed" "$failed" "$(minutes "$build")" \
      "$(minutes "$tests")" "$([ "$note" = build-failed ] && echo "  the build failed")"
    all_passed=$((all_passed + passed))
    all_failed=$((all_failed + failed))
    all_seconds=$((all_seconds + build + tests))
  done
  printf '%-23s %7d %7d %17s\n' total "$all_passed" "$all_failed" "$(minutes "$all_seconds")"
  local total=$((all_passed + all_failed))
  echo "$(( total > 0 ? all_passed * 100 / total : 100 ))% tests passed, $all_failed tests failed out of $total"
}
trap summarise EXIT

normal() { run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFIF_ENGINE_ONLY=OFF; }

asan() {
  local flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DFIF_ENGINE_ONLY=OFF -DFIF_UNITY_BUILD=ON \
      -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags"
}

# The whole program under ThreadSanitizer; the engine's, the preview's and the window's
# tests run (the threads are there: the search, its read-ahead, the preview's readers, Qt's
# pool). Qt is not built with it: scripts/tsan.supp says what of Qt's is not looked at.
# Every test program that runs in-process (the engine's, the preview's, the window's and
# the browser's, offscreen); not the checks (*_check) that start the program under a display
# or make the package. A child process that the program starts (the opener, a D-Bus daemon
# of a test) is forked from a process with threads and runs only until its exec.
tsan() {
  local flags="-fsanitize=thread -O1"
  [ ${#ctest_args[@]} -gt 0 ] || ctest_args=(-E '_check$')
  TSAN_OPTIONS="halt_on_error=1 die_after_fork=0 suppressions=$PWD/scripts/tsan.supp" \
    run_suite build-tsan -DCMAKE_BUILD_TYPE=Debug -DFIF_ENGINE_ONLY=OFF -DFIF_UNITY_BUILD=ON \
      -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread"
}

# Runs each fuzz target for the seconds given, from its seeds in tests/fuzz/corpus/<target>/.
# What a run finds stays in build-fuzz/: new inputs in found/<target>/, a failing input in
# crashes/ (copy it into the seeds and into a regression test). In the summary each target
# counts as one test.
fuzz() {  # seconds per target
  local seconds=$1 target name started=$SECONDS built passed=0 failed=0
  echo "=== fuzz (build-fuzz)"
  if ! { cmake -S . -B build-fuzz -DFIF_BUILD_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null && cmake --build build-fuzz -j"$jobs"; }; then
    suites+=("fuzz build-fuzz 0 1 $((SECONDS - started)) 0 build-failed")
    return 1
  fi
  built=$SECONDS
  mkdir -p build-fuzz/crashes
  for target in tests/fuzz/corpus/*/; do
    name=$(basename "$target")
    mkdir -p "build-fuzz/found/$name"
    echo "--- $name, ${seconds} s"
    if UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 "build-fuzz/tests/fuzz/$name" -max_total_time="$seconds" \
      -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="build-fuzz/crashes/$name-" \
      "build-fuzz/found/$name" "$target" >"build-fuzz/$name.log" 2>&1; then
      passed=$((passed + 1))
      grep -E '^(Done|stat::number_of_executed_units|stat::average_exec_per_sec)' "build-fuzz/$name.log" || true
    else
      failed=$((failed + 1))
      tail -n 40 "build-fuzz/$name.log"
      echo "$name failed: its input is in build-fuzz/crashes/, its log in build-fuzz/$name.log" >&2
    fi
  done
  suites+=("fuzz build-fuzz $passed $failed $((built - started)) $((SECONDS - built)) -")
  [ "$failed" = 0 ]
}

case $mode in
  quick) normal ;;
  asan) asan ;;
  tsan) tsan ;;
  fuzz) fuzz "${FIF_FUZZ_SECONDS:-60}" ;;
  all)
    # Stops at the first suite that fails; the summary then covers the suites that ran.
    normal
    asan
    tsan
    fuzz 5  # proves that the fuzz targets build and run
    ;;
esac
