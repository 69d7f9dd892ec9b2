#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every fuzz target of a fuzz build for a while, side by side.
#   fuzz/run.sh BUILD_DIR [SECONDS] [DISK_DIR]
# The targets are the fuzz_* executables below BUILD_DIR/fuzz. Seeds: the
# hand-made files of seeds/make_seeds.py, and the files of a built disk/
# folder (DISK_DIR, or the fuzz build's own when it has one) that
# seeds/disk_seeds names for each target, and every input that ever found a
# fault (regressions/<target>/). The growing corpus stays in
# BUILD_DIR/fuzz-corpus, findings go to BUILD_DIR/fuzz-findings, and each
# target's log to BUILD_DIR/fuzz-findings/<target>.log. The status is 1 when a
# target found anything.
set -eu
build=$(cd "$1" && pwd)
seconds=${2:-120}
here=$(cd "$(dirname "$0")" && pwd)
corpus=$build/fuzz-corpus
findings=$build/fuzz-findings
mkdir -p "$corpus" "$findings"
targets=$(find "$build/fuzz" -type f -perm -u+x -name 'fuzz_*' | sort)
[ -n "$targets" ] || { echo "no fuzz targets in $build/fuzz"; exit 1; }

disk=${3:-}
if [ -z "$disk" ] && [ -d "$build/disk" ]; then disk=$build/disk; fi
"$here/seed_corpus.sh" "$corpus/seeds" "$disk"

pids=""
for exe in $targets; do
  target=$(basename "$exe")
  mkdir -p "$corpus/$target" "$corpus/seeds/$target" "$findings/$target"
  dict=""
  [ -f "$here/seeds/$target.dict" ] && dict="-dict=$here/seeds/$target.dict"
  regressions=""
  [ -d "$here/regressions/$target" ] && regressions=$here/regressions/$target
  (cd "$findings/$target" && "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
      -print_final_stats=1 -artifact_prefix="$findings/$target/" $dict \
      "$corpus/$target" "$corpus/seeds/$target" $regressions \
      > "$findings/$target.log" 2>&1) &
  pids="$pids $!"
done
status=0
for p in $pids; do wait "$p" || status=1; done
for exe in $targets; do
  target=$(basename "$exe")
  log=$findings/$target.log
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
  printf '%-22s %10s runs  %s\n' "$target" "${runs:-?}" \
    "$(grep -E '^(Done|==[0-9]+==ERROR|SUMMARY)' "$log" | head -n 1)"
done
ls "$findings"/*/crash-* "$findings"/*/leak-* "$findings"/*/timeout-* "$findings"/*/oom-* \
  2>/dev/null && status=1
exit $status
