#!/usr/bin/env bash
# Fuzzes the Touchstone reader and the analysers' and models' readers (each
# seeded with its fixtures) and then the chart's way from data to pixels, each
# for a bounded time.
# Usage: tests/fuzz/run-fuzz.sh BUILD_DIR SECONDS
# Exits non-zero on a crash, a hang (an input running over 10 s), a leak or a
# sanitizer report.
set -euo pipefail
build="${1:?usage: $0 BUILD_DIR SECONDS}"
seconds="${2:?usage: $0 BUILD_DIR SECONDS}"
here="$(cd "$(dirname "$0")" && pwd)"
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT

for target in touchstone formats chart; do
  fuzzer="$build/tests/fuzz/fuzz_$target"
  [ -x "$fuzzer" ] || { echo "no $fuzzer: configure and build with the fuzz preset first" >&2; exit 2; }
  mkdir -p "$corpus/$target"
  if [ "$target" = touchstone ]; then
    cp "$here"/../fixtures/* "$corpus/$target"/
  elif [ "$target" = formats ]; then
    # The first byte picks the name and layout the bytes are read under.
    for fixture in "$here"/../formats/fixtures/*; do
      for choice in 0 1 2 3 4 13 21; do
        { printf "\\$(printf %o "$choice")"; cat "$fixture"; } > "$corpus/$target/$choice-$(basename "$fixture")"
      done
    done
  fi
  echo "== fuzz_$target for $seconds s"
  "$fuzzer" "$corpus/$target" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$artifacts/$target-" -print_final_stats=1
done
