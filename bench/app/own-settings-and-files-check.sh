#!/usr/bin/env bash
# Every window benchmark and probe runs on settings of its own: started with
# the user's settings file in its usual place, none of them opens it, so no
# figure depends on what the user's settings hold. Nor does one make a file
# straight in the temporary folder, where a name of its own choosing is the
# same for every run at once: one run's clean-up took the file another was
# still loading.
# Usage: own-settings-and-files-check.sh BENCH_APP_DIR
set -euo pipefail
bench="$1"
command -v strace >/dev/null || { echo "FAIL: strace is needed (scripts/install-deps)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=offscreen TMPDIR="$work/tmp"
users="$XDG_CONFIG_HOME/vswr-compare"
mkdir -p "$users" "$TMPDIR"
printf '[General]\n' > "$users/vswr-compare.ini"
printf '# MHz S RI R 50\n7.0 0.2 0.1\n7.1 0.1 0.05\n7.2 0.3 0.1\n' > "$work/antenna.s1p"

failed=0
check() {
  local name="$1"; shift
  if ! strace -f -qq -e trace=open,openat -o "$work/$name.trace" "$bench/$name" "$@" >"$work/$name.out" 2>&1; then
    echo "FAIL: $name did not run"; cat "$work/$name.out"; failed=1; return
  fi
  if grep -qF "$users" "$work/$name.trace"; then
    echo "FAIL: $name opened the user's settings"; failed=1
  else
    echo "$name: settings of its own"
  fi
  if grep -E "\"$TMPDIR/[^/\"]+\", [^)]*O_CREAT" "$work/$name.trace"; then
    echo "FAIL: $name made a file straight in the temporary folder"; failed=1
  fi
}
check bench_load_plot --benchmark_min_time=0.001
check bench_legend_scroll --benchmark_filter=legendWheelNotch/100/ --benchmark_min_time=0.001
check bench_view_switch --benchmark_filter=repaintSmithWithoutBands --benchmark_min_time=0.001
check bench_report --benchmark_min_time=0.001
check bench_time_domain_view --benchmark_filter=chooseAnotherQuantity --benchmark_min_time=0.001
check bench_difference_view --benchmark_filter=switchDifferenceOn --benchmark_min_time=0.001
check window_load_probe "$work/antenna.s1p"
check window_loading_probe "$work/antenna.s1p"
[ $failed -eq 0 ] && echo "no window benchmark read the user's settings or shared a temporary file"
exit $failed
