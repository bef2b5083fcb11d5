#!/usr/bin/env bash
# Times search_bench on the kernel tree with Korean search texts against ASCII texts of the
# same length in bytes (none of them found, so every file is read whole), in interleaved
# rounds: each round runs every program and text once, so a change in the machine's load
# falls on all of them. Prints the median wall and CPU seconds and the ratios
# Korean / ASCII (target: at most 1.30). With --base, the same ASCII texts and the default
# text pm_resume are timed with that search_bench too (ratio new / base: about 1.00).
#
#   bench/korean_bench.sh [--bench PATH] [--base PATH] [--rounds N]
#
# The kernel tree is the one bench/compare.sh unpacks; run 'bench/compare.sh --corpus
# kernel --runs 1' once first if it is missing. Exit status 2 for a usage error or a
# missing program or corpus; a missed target is printed as MISSED only.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)
bench=${FIF_SEARCH_BENCH:-$repo/build/bench/search_bench}
base=
rounds=7
cache=${FIF_BENCH_CACHE:-${TMPDIR:-/tmp}/fif-bench-cache}

die() {
    echo "korean_bench.sh: $*" >&2
    exit 2
}

while [ $# -gt 0 ]; do
    case $1 in
        --bench) bench=${2:?--bench needs a path}; shift 2 ;;
        --base) base=${2:?--base needs a path}; shift 2 ;;
        --rounds) rounds=${2:?--rounds needs a count}; shift 2 ;;
        -h|--help) sed -n '2,14p' "$0"; exit 0 ;;
        *) die "unknown option $1 (see --help)" ;;
    esac
done
[[ $rounds =~ ^[1-9][0-9]*$ ]] || die "--rounds needs a positive count"
[ -x "$bench" ] || die "no search_bench at $bench (build the target search_bench, or pass --bench)"
[ -z "$base" ] || [ -x "$base" ] || die "no search_bench at $base"
root=$cache/linux-source-6.1
[ -f "$cache/linux-source-6.1.done" ] || die "no kernel tree in $cache: run 'bench/compare.sh --corpus kernel --runs 1' once"
command -v python3 >/dev/null || die "python3 is missing"

# Pairs of the same length in bytes: 한글 is 6 bytes in UTF-8, 한국어 9.
texts=("new|qzxjvk" "new|한글" "new|qzxjvkwyq" "new|한국어")
[ -z "$base" ] || texts+=("base|qzxjvk" "base|qzxjvkwyq" "new|pm_resume" "base|pm_resume")

log=$(mktemp "${TMPDIR:-/tmp}/fif-korean-bench.XXXXXX")
export LC_ALL=C.UTF-8
echo "search_bench: $bench${base:+   base: $base}"
echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
for ((round = 1; round <= rounds; round++)); do
    for entry in "${texts[@]}"; do
        which=${entry%%|*}
        text=${entry#*|}
        program=$bench
        [ "$which" = new ] || program=$base
        start=$(date +%s.%N)
        line=$( { /usr/bin/time -f "cpu %U %S" "$program" "$root" '*.c' "$text" >/dev/null; } 2>&1 | tr '\n' ' ')
        end=$(date +%s.%N)
        echo "$which|$text|$start|$end|$line" >>"$log"
    done
done
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$log" <<'PY'
import re, statistics, sys
runs = {}
for row in open(sys.argv[1], encoding="utf-8"):
    which, text, start, end, rest = row.rstrip("\n").split("|", 4)
    user, system = re.search(r"cpu ([\d.]+) ([\d.]+)", rest).groups()
    hits = re.search(r"hits=(\d+)", rest).group(1)
    runs.setdefault((which, text), []).append((float(end) - float(start), float(user) + float(system), hits))
median = lambda key, i: statistics.median(r[i] for r in runs[key])
print("median seconds, wall (min .. max) and CPU:")
for key, rows in runs.items():
    walls = [r[0] for r in rows]
    print(f"  {key[0]:4} {key[1]:10} hits={rows[0][2]:>4}  wall {median(key, 0):.3f} ({min(walls):.3f} .. {max(walls):.3f})  cpu {median(key, 1):.3f}")
for korean, ascii in (("한글", "qzxjvk"), ("한국어", "qzxjvkwyq")):
    for i, what in ((0, "wall"), (1, "cpu")):
        ratio = median(("new", korean), i) / median(("new", ascii), i)
        print(f"  {korean}/{ascii} {what} = {ratio:.2f}   (target at most 1.30: {'met' if ratio <= 1.30 else 'MISSED'})")
if ("base", "qzxjvk") in runs:
    for text in ("qzxjvk", "qzxjvkwyq", "pm_resume"):
        print(f"  new/base {text}: wall {median(('new', text), 0) / median(('base', text), 0):.2f}, "
              f"cpu {median(('new', text), 1) / median(('base', text), 1):.2f}")
PY
echo "runs: $log"
