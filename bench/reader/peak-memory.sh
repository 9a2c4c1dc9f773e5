#!/usr/bin/env bash
# Peak memory of the whole reading path: touchstone-vswr --summary over the
# benchmark's 1,000,000-line sweep, measured by GNU time.
# Usage: bench/reader/peak-memory.sh BUILD_DIR
set -euo pipefail
build="${1:?usage: $0 BUILD_DIR}"
[ -x /usr/bin/time ] || { echo "needs GNU time (apt-get install time)" >&2; exit 1; }

sample="$(mktemp --suffix=.s1p)"
report="$(mktemp)"
trap 'rm -f "$sample" "$report"' EXIT

"$build/bench/reader/bench_reader" --write-sample "$sample"
/usr/bin/time -v "$build/tools/touchstone-vswr" --summary "$sample" 2>"$report"

size=$(stat -c %s "$sample")
peak_kib=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$report")
awk -v size="$size" -v peak="$peak_kib" 'BEGIN {
  printf "file %.1f MB, peak resident %.1f MB, %.2f x the file size\n",
         size / 1e6, peak * 1024 / 1e6, peak * 1024 / size }'
