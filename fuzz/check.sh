#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The fuzz check CI runs: the same result every time on the same source.
#   fuzz/check.sh BUILD_DIR DISK_DIR [TARGET...]
# Each fuzz target (all of them, or those named) first runs every kept input:
# its seeds (fuzz/seed_corpus.sh) and every input that ever found a fault
# (fuzz/regressions/<target>/). Then it fuzzes for the fixed number of runs
# that fuzz/runs gives it, from seed 1, starting from those inputs. A fault is
# printed with the one command that shows it again. The status is 1 when any
# target found one. Open-ended fuzzing is fuzz/run.sh (scripts/fuzz SECONDS).
set -eu
build=$(cd "$1" && pwd)
disk=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
work=$build/fuzz-check
rm -rf "$work"
mkdir -p "$work"
"$here/seed_corpus.sh" "$work/seeds" "$disk"

all=$(find "$build/fuzz" -type f -perm -u+x -name 'fuzz_*' | sort)
[ -n "$all" ] || { echo "no fuzz targets in $build/fuzz"; exit 1; }
targets=""
if [ $# -eq 0 ]; then
  targets=$all
else
  for name in "$@"; do
    exe=$(echo "$all" | grep "/$name\$" || true)
    [ -n "$exe" ] || { echo "fuzz/check.sh: no fuzz target $name in $build/fuzz" >&2; exit 2; }
    targets="$targets $exe"
  done
fi

# Without address randomisation: the fuzzer learns from the values its target
# compares, pointers among them, so the same run needs the same addresses.
norandom=""
setarch "$(uname -m)" -R true 2>/dev/null && norandom="setarch $(uname -m) -R"

runs_of() {
  n=$(awk -v t="$1" '$1 == t { print $2 }' "$here/runs")
  echo "${n:-10000}"
}

# The arguments of a target's fixed run, paths as given (for the line that
# says how to run it again).
fixed_arguments() {
  target=$1
  dict=""
  [ -f "$here/seeds/$target.dict" ] && dict="-dict=$here/seeds/$target.dict"
  regressions=""
  [ -d "$here/regressions/$target" ] && regressions=$here/regressions/$target
  echo "-seed=1 -runs=$(runs_of "$target") -reload=0 -timeout=25 -rss_limit_mb=4096 -print_final_stats=1" \
    "-artifact_prefix=$work/$target/ $dict $work/new/$target $work/seeds/$target $regressions"
}

pids=""
for exe in $targets; do
  target=$(basename "$exe")
  mkdir -p "$work/$target" "$work/new/$target" "$work/seeds/$target"
  regressions=""
  [ -d "$here/regressions/$target" ] && regressions=$here/regressions/$target
  (
    cd "$work/$target"
    "$exe" -runs=0 -timeout=25 -rss_limit_mb=4096 -artifact_prefix="$work/$target/kept-" \
      "$work/seeds/$target" $regressions > "$work/$target.kept.log" 2>&1 || exit 1
    # shellcheck disable=SC2046
    $norandom "$exe" $(fixed_arguments "$target") > "$work/$target.log" 2>&1
  ) &
  pids="$pids $!"
done
for p in $pids; do wait "$p" || true; done

status=0
for exe in $targets; do
  target=$(basename "$exe")
  found=$(ls "$work/$target"/kept-* "$work/$target"/crash-* "$work/$target"/leak-* \
    "$work/$target"/timeout-* "$work/$target"/oom-* "$work/$target"/slow-unit-* 2>/dev/null | head -n 1 || true)
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$target.log" 2>/dev/null |
    grep -o '[0-9]*$' || true)
  if [ -z "$found" ] && grep -q '^Done' "$work/$target.log" 2>/dev/null; then
    printf '%-22s %10s runs  passed\n' "$target" "${runs:-?}"
    continue
  fi
  status=1
  log=$work/$target.log
  case "$found" in */kept-*) log=$work/$target.kept.log ;; esac
  printf '%-22s FAILED\n' "$target"
  grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error)' "$log" | head -n 5 | sed 's/^/    /'
  if [ -n "$found" ]; then
    echo "    the input: $found"
    if [ "$(wc -c < "$found")" -le 4096 ]; then
      echo "    run it again (from a clean clone too, after scripts/fuzz --check $target):"
      echo "      echo $(base64 -w0 "$found") | base64 -d > input && $exe input"
    else
      echo "    run it again: $exe $found"
    fi
    echo "    once mended, keep it as fuzz/regressions/$target/<what it shows>"
  else
    echo "    the run did not finish: see $log"
  fi
  echo "    the whole check of this target again: scripts/fuzz --check $target"
done
exit $status
