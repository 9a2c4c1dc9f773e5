#!/usr/bin/env bash
# Starts the real program under a virtual X server and waits for its main
# window to show up with its caption.
set -euo pipefail
program="$1"
caption="Load s1p-files and compare VSWR curves"

xvfb-run -a -s "-screen 0 1600x1000x24" bash -c '
  program="$1"; caption="$2"
  unset QT_QPA_PLATFORM
  "$program" & pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  for _ in $(seq 1 100); do
    if xwininfo -root -tree 2>/dev/null | grep -qF "\"$caption\""; then
      echo "window shown: $caption"
      exit 0
    fi
    kill -0 $pid 2>/dev/null || { echo "program ended before its window showed"; exit 1; }
    sleep 0.1
  done
  echo "no window with the caption after 10 s"
  exit 1
' smoke "$program" "$caption"
