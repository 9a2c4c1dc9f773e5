#!/usr/bin/env bash
# A window manager that frames the main window only seconds after it showed,
# as one on a busy machine may, still finds it inside a 1366x768 screen at
# 120 dpi, title bar and borders included.
set -euo pipefail
program="$1"
caption="Load s1p-files and compare VSWR curves"
folder="$(mktemp -d)"
xvfb=""
pid=""
wm=""
trap 'kill $pid $wm $xvfb 2>/dev/null || true; rm -rf "$folder"' EXIT

# The server takes a free display itself and names it once it listens.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1366x768x24 3> "$folder/display" 2> /dev/null & xvfb=$!
for _ in $(seq 1 100); do
  [ -s "$folder/display" ] && break
  sleep 0.1
done
[ -s "$folder/display" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -1 "$folder/display")"
unset QT_QPA_PLATFORM

QT_FONT_DPI=120 "$program" & pid=$!
window=""
for _ in $(seq 1 100); do
  window=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$caption\"" | awk '{print $1}' | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 $pid 2>/dev/null || { echo "FAIL: the program ended before its window showed"; exit 1; }
  sleep 0.1
done
[ -n "$window" ] || { echo "FAIL: no window with the caption after 10 s"; exit 1; }
# Longer than the window manager of an idle machine takes.
sleep 3
openbox >/dev/null 2>&1 & wm=$!
frame=""
for _ in $(seq 1 100); do
  sleep 0.1
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ',')
  [ -n "$extents" ] || continue
  read -r left right top bottom <<< "$extents"
  read -r x y width height <<< "$(xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$NF}
    /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}')"
  frame="$((x - left)),$((y - top)) to $((x + width + right)),$((y + height + bottom))"
  if [ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] && [ $((x + width + right)) -le 1366 ] \
     && [ $((y + height + bottom)) -le 768 ]; then
    echo "framed late, inside the screen: $frame"
    exit 0
  fi
done
echo "FAIL: frame off the 1366x768 screen: ${frame:-never framed}"
exit 1
