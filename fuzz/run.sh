#!/bin/sh
# Runs every fuzz target of a fuzz build for a while, side by side.
#   fuzz/run.sh BUILD_DIR [SECONDS] [DISK_DIR]
# Seeds: the hand-made files of seeds/make_seeds.py, and the pictures of a
# built disk/ folder: DISK_DIR, or the fuzz build's own when it has one. The
# growing corpus stays in BUILD_DIR/fuzz-corpus, findings go to
# BUILD_DIR/fuzz-findings, and each target's log to
# BUILD_DIR/fuzz-findings/<target>.log.
set -eu
build=$(cd "$1" && pwd)
seconds=${2:-120}
here=$(cd "$(dirname "$0")" && pwd)
corpus=$build/fuzz-corpus
findings=$build/fuzz-findings
mkdir -p "$corpus" "$findings"
python3 "$here/seeds/make_seeds.py" "$corpus/seeds"

disk=${3:-}
if [ -z "$disk" ] && [ -d "$build/disk" ]; then disk=$build/disk; fi
if [ -n "$disk" ]; then
  find "$disk" -type f \( -name '*.cga' -o -name '*.ega' -o -name '*.hgc' -o -name '*.iff' \) \
    -exec cp {} "$corpus/seeds/fuzz_ilbm/" \;
  find "$disk" -type f -name '*.lz' -exec cp {} "$corpus/seeds/fuzz_lzgk_picture/" \;
fi

pids=""
for target in fuzz_ilbm fuzz_lzgk_picture fuzz_lzss_decode fuzz_script fuzz_dos_paths; do
  exe=$(find "$build/fuzz" -type f -name "$target" | head -n 1)
  [ -n "$exe" ] || { echo "no $target in $build"; continue; }
  mkdir -p "$corpus/$target" "$findings/$target"
  dict=""
  [ -f "$here/seeds/$target.dict" ] && dict="-dict=$here/seeds/$target.dict"
  (cd "$findings/$target" && "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
      -print_final_stats=1 -artifact_prefix="$findings/$target/" $dict \
      "$corpus/$target" "$corpus/seeds/$target" > "$findings/$target.log" 2>&1) &
  pids="$pids $!"
done
status=0
for p in $pids; do wait "$p" || status=1; done
for target in fuzz_ilbm fuzz_lzgk_picture fuzz_lzss_decode fuzz_script fuzz_dos_paths; do
  log=$findings/$target.log
  [ -f "$log" ] || continue
  printf '%-20s %s\n' "$target" "$(grep -E '^(Done|==[0-9]+==ERROR|SUMMARY)' "$log" | head -n 1)"
done
ls "$findings"/*/crash-* "$findings"/*/leak-* "$findings"/*/timeout-* 2>/dev/null || true
exit $status
