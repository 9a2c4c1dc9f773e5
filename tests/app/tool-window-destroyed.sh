#!/usr/bin/env bash
# Starts the real program under a virtual X server, opens each tool window,
# has another client destroy its X window (xdotool windowclose: Qt is not
# told) and asks for it again: it must show again, and the program go on.
set -euo pipefail
program="$1"
folder="$(mktemp -d)"
xvfb=""
pid=""
trap 'kill $pid $xvfb 2>/dev/null || true; rm -rf "$folder"' EXIT
export XDG_CONFIG_HOME="$folder/config"
printf '# MHz S RI R 50\n14.0 0.2 -0.1\n14.2 0.1 0\n14.4 0.3 0.1\n' > "$folder/dipole.s1p"

# The server takes a free display itself and names it once it listens: two
# xvfb-run -a started at once on a busy machine can pick the same one.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1600x1000x24 3> "$folder/display" 2> /dev/null & xvfb=$!
for _ in $(seq 1 100); do
  [ -s "$folder/display" ] && break
  sleep 0.1
done
[ -s "$folder/display" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -1 "$folder/display")"
unset QT_QPA_PLATFORM

"$program" "$folder/dipole.s1p" & pid=$!
# The program must never end of itself; how it ended tells why.
running() {
  kill -0 $pid 2>/dev/null && return 0
  wait $pid && status=0 || status=$?
  echo "FAIL: the program ended with exit $status"
  exit 1
}
# shown TITLE: the id of the window of that title on the screen, waited for.
shown() {
  for _ in $(seq 1 50); do
    id="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 $pid 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
main="$(shown "Load s1p-files and compare VSWR curves")" || { running; echo "FAIL: no main window"; exit 1; }
# open HOW: the keys of a shortcut, or "menu LETTER" for the chart menu.
open() {
  xdotool windowfocus --sync "$main"
  if [ "$1" = menu ]; then
    eval "$(xdotool getwindowgeometry --shell "$main")"
    xdotool mousemove $((X + WIDTH / 3)) $((Y + HEIGHT / 3)) click 3
    sleep 0.3
    xdotool key "$2"
  else
    xdotool key "$1"
  fi
}
for entry in "Markers:ctrl+m" "Band table:ctrl+b" "Keys and mouse:menu k"; do
  title="${entry%%:*}"
  how="${entry#*:}"
  open $how
  window="$(shown "$title")" || { running; echo "FAIL: $title did not open"; exit 1; }
  xdotool windowclose "$window"
  for _ in $(seq 1 50); do
    [ -z "$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null || true)" ] && break
    sleep 0.1
  done
  open $how
  shown "$title" > /dev/null || { running; echo "FAIL: $title does not show again once its X window was destroyed"; exit 1; }
  echo "$title shown again"
done
running
echo "every tool window came back"
