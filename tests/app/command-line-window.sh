#!/usr/bin/env bash
# Starts the real program under a virtual X server with a readable file and a
# missing one (spaces, non-ASCII) on its command line: the missing file must
# reach the reader and show the error dialog, titled with the program's name,
# in front of the main window. (Qt keeps a 1x1 window of that name too.)
set -euo pipefail
program="$1"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
# The files loaded become recent files: in settings of the test's own.
export XDG_CONFIG_HOME="$folder/config"
printf '# MHz S RI R 50\n14.0 0.2 -0.1\n14.2 0.1 0\n' > "$folder/good dipole.s1p"

xvfb-run -a -s "-screen 0 1600x1000x24" bash -c '
  program="$1"; folder="$2"
  unset QT_QPA_PLATFORM
  "$program" "$folder/good dipole.s1p" "$folder/gone målt.s1p" & pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  for _ in $(seq 1 100); do
    tree="$(xwininfo -root -tree 2>/dev/null || true)"
    if grep -qF "\"Load s1p-files and compare VSWR curves\"" <<<"$tree" && grep -qE "\"vswr-compare\": \(.*\) +[0-9]{2,}x[0-9]{2,}" <<<"$tree"; then
      echo "error dialog shown for the missing file"
      exit 0
    fi
    kill -0 $pid 2>/dev/null || { echo "program ended early"; exit 1; }
    sleep 0.1
  done
  echo "no error dialog after 10 s"
  exit 1
' check "$program" "$folder"
