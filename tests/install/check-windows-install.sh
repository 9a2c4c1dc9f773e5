#!/usr/bin/env bash
# Runs the Windows installer silently in a Wine prefix of its own, as a user
# would (no DLLs but those it installed), starts the installed program with a
# sample file under a virtual X server and checks that it shows the curve,
# then uninstalls silently and checks that nothing of it is left.
#   check-windows-install.sh SETUP.EXE SAMPLE.s1p [SCREENSHOT.png]
set -euo pipefail
setup="$(realpath "$1")"
sample="$(realpath "$2")"
shot="$(realpath -m "${3:-/dev/null}")"
work="$(mktemp -d)"
trap 'WINEPREFIX="$work/prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
export WINEPREFIX="$work/prefix" WINEDEBUG=-all LC_ALL=C.UTF-8
unset WINEPATH

xvfb-run -a -s "-screen 0 1366x768x24" bash -s "$setup" "$sample" "$shot" "$work" <<'INSIDE'
set -euo pipefail
setup="$1"; sample="$2"; shot="$3"; work="$4"
wine=/usr/lib/wine/wine64
server=/usr/lib/wine/wineserver
fail() { echo "FAIL: $*"; exit 1; }
registry() { "$wine" reg query "$1" "${@:2}" 2>/dev/null | tr -d '\r' || true; }
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\vswr-compare'

"$wine" wineboot --init >/dev/null 2>&1
"$server" -w

# install MODE ROOT: a silent install, for everyone (HKLM) or the user (HKCU).
install() {
  "$wine" "$setup" $1 /S
  "$server" -w
  program="$(find "$WINEPREFIX/drive_c" -path '*/vswr-compare/vswr-compare.exe' | head -1)"
  [ -n "$program" ] || fail "no vswr-compare.exe installed ($1)"
  folder="$(dirname "$program")"
  [ -n "$(find "$WINEPREFIX/drive_c" -name 'vswr-compare.lnk')" ] || fail "no Start menu entry"
  registry "$2\\$uninstall_key" /v QuietUninstallString | grep -q 'uninstall.exe" /.* /S' ||
    fail "no uninstall entry with a silent mode in $2"
  for extension in s1p s2p vswr; do
    registry "$2\\Software\\Classes\\.$extension" | grep -q 'vswr-compare\.' || fail ".$extension is not the program's"
  done
  echo "installed for $([ "$2" = HKLM ] && echo everyone || echo the user) in $folder"
}

# uninstall MODE ROOT: silently, and nothing of it is left.
uninstall() {
  "$wine" "$folder/uninstall.exe" $1 /S
  "$server" -w
  [ ! -e "$folder" ] || fail "left after uninstalling: $(cd "$folder" && find . | head -5)"
  [ -z "$(find "$WINEPREFIX/drive_c" -name 'vswr-compare.lnk')" ] || fail "the Start menu entry is left"
  ! registry "$2\\$uninstall_key" | grep -q UninstallString || fail "the uninstall entry is left"
  ! registry "$2\\Software\\Classes\\.s1p" | grep -q 'vswr-compare\.' || fail ".s1p still opens the program"
}

# Wine's user is an administrator: a plain install is for everyone.
install "" HKLM
"$wine" "$program" "$sample" & pid=$!
curve=0
for _ in $(seq 1 60); do
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || fail "the installed program ended by itself"
  xwininfo -root -tree 2>/dev/null | grep -qF '"Load s1p-files and compare VSWR curves"' || continue
  import -window root "$work/shot.png"
  # The first curve's colour, a light beige nothing else on the window has.
  curve="$(convert "$work/shot.png" -fill black +opaque '#e3cea6' -fill white -opaque '#e3cea6' \
             -colorspace gray -format '%[fx:round(mean*w*h)]' info:)"
  [ "$curve" -gt 300 ] && break
done
[ "$shot" = /dev/null ] || cp "$work/shot.png" "$shot"
[ "$curve" -gt 300 ] || fail "the installed program shows no curve ($curve pixels of its colour)"
echo "the installed program shows the curve ($curve pixels)"
kill "$pid"
"$server" -w
uninstall "" HKLM

# As a user without administrator rights gets it.
install /CurrentUser HKCU
case "$folder" in */AppData/Local/Programs/vswr-compare) ;; *) fail "a user's install went to $folder" ;; esac
uninstall /CurrentUser HKCU
echo "installed, shown and uninstalled silently"
INSIDE
