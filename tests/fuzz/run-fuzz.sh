#!/usr/bin/env bash
# Fuzzes the Touchstone reader for a bounded time, seeded with the fixtures.
# Usage: tests/fuzz/run-fuzz.sh BUILD_DIR SECONDS
# Exits non-zero on a crash, a hang (an input running over 10 s), a leak or a
# sanitizer report.
set -euo pipefail
build="${1:?usage: $0 BUILD_DIR SECONDS}"
seconds="${2:?usage: $0 BUILD_DIR SECONDS}"
here="$(cd "$(dirname "$0")" && pwd)"
fuzzer="$build/tests/fuzz/fuzz_touchstone"
[ -x "$fuzzer" ] || { echo "no $fuzzer: configure and build with the fuzz preset first" >&2; exit 2; }

corpus="$(mktemp -d)"
artifacts="$build/fuzz-artifacts"
trap 'rm -rf "$corpus"' EXIT
mkdir -p "$artifacts"
cp "$here"/../fixtures/* "$corpus"/

"$fuzzer" "$corpus" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -artifact_prefix="$artifacts/" -print_final_stats=1
