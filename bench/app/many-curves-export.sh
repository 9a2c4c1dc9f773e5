#!/usr/bin/env bash
# Exports the picture of 2,000 and of 16,000 small curves, in turn, and
# prints each one's median time and their ratio: about 8 when the work for a
# curve does not grow with the curves before it, far more when it does.
# Usage: bench/app/many-curves-export.sh BUILD_DIR [RUNS]
set -euo pipefail
program="$1/app/vswr-compare"
runs="${2:-3}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"

for count in 2000 16000; do
  mkdir -p "$work/$count"
  for ((i = 0; i < count; ++i)); do
    printf '# MHz S RI R 50\n7.0 0.2 0.1\n7.1 0.1 0.05\n7.2 0.3 0.1\n' > "$work/$count/antenna-$i.s1p"
  done
done

seconds() {
  local count="$1" start end
  start=$(date +%s.%N)
  "$program" --export "$work/out-$count.png" "$work/$count"/*.s1p 2> /dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

small=(); large=()
for ((run = 0; run < runs; ++run)); do
  small+=("$(seconds 2000)")
  large+=("$(seconds 16000)")
done
small_median=$(printf '%s\n' "${small[@]}" | median)
large_median=$(printf '%s\n' "${large[@]}" | median)
echo "2000 curves:  ${small_median} s (median of $runs)"
echo "16000 curves: ${large_median} s (median of $runs)"
echo "ratio: $(echo "scale=1; $large_median / $small_median" | bc)"
