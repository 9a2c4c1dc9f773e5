#!/usr/bin/env bash
# Installs the build into a temporary prefix, as `cmake --install` does for a
# user, and checks the tree a desktop needs: both programs, a valid menu entry
# whose icon and MIME type are installed, and a MIME package that the MIME
# database tool accepts and that maps *.s1p to the program's type.
set -euo pipefail
build_dir="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*"; exit 1; }

for program in vswr-compare touchstone-vswr; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program missing or not executable"
done
"$prefix/bin/vswr-compare" --version | grep -q '^vswr-compare ' || fail "installed vswr-compare does not run"

desktop="$prefix/share/applications/vswr-compare.desktop"
[ -f "$desktop" ] || fail "no .desktop entry"
desktop-file-validate "$desktop" || fail "desktop-file-validate refused the entry"
grep -qx 'Exec=vswr-compare %F' "$desktop" || fail "the entry does not hand files to the program"

icon_name="$(sed -n 's/^Icon=//p' "$desktop")"
icon="$prefix/share/icons/hicolor/scalable/apps/$icon_name.svg"
[ -f "$icon" ] || fail "icon $icon_name not installed"
xmllint --noout "$icon" || fail "icon is not well-formed SVG"

mime_xml="$prefix/share/mime/packages/vswr-compare.xml"
[ -f "$mime_xml" ] || fail "no MIME package"
xmllint --noout "$mime_xml" || fail "MIME package is not well-formed"
update-mime-database "$prefix/share/mime" || fail "update-mime-database refused the package"
# Each type the entry opens is defined by the package, with its glob.
entry_types="$(sed -n 's/^MimeType=//p' "$desktop")"
for pair in application/x-touchstone-s1p:s1p application/x-vswr-compare-session:vswr; do
  mime_type="${pair%%:*}"; extension="${pair##*:}"
  case ";$entry_types" in *";$mime_type;"*) ;; *) fail "the entry does not open $mime_type" ;; esac
  grep -q "<mime-type type=\"$mime_type\">" "$mime_xml" || fail "MIME type $mime_type not defined"
  grep -q ":$mime_type:\*\.$extension" "$prefix/share/mime/globs2" || fail "*.$extension does not map to $mime_type"
done

echo "install tree OK"
