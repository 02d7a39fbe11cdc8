#!/usr/bin/env bash
# `cmake --install` into a temporary prefix lays the game out as Debian games
# are laid out, and every file passes the tool that judges its kind.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

source "$(dirname "$0")/../e2e/lib.bash"
require_programs desktop-file-validate appstreamcli man identify convert file

cmake --install "$build" --prefix "$prefix" >/dev/null

[ -x "$prefix/games/velmora" ] || fail "no executable games/velmora"
[ ! -e "$prefix/bin" ] || fail "something was installed into bin/: $(ls "$prefix/bin")"

desktop="$prefix/share/applications/velmora.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
grep -qx 'Categories=Game;ActionGame;' "$desktop" || fail "the desktop entry is not in the Game category"
grep -qx 'Exec=velmora' "$desktop" || fail "the desktop entry does not start velmora"
grep -qx 'Icon=velmora' "$desktop" || fail "the desktop entry does not name the velmora icon"
echo "desktop entry: valid, Game;ActionGame;"

for size in 16 24 32 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/velmora.png"
  [ -f "$png" ] || fail "no icon at $size pixels"
  got=$(identify -format '%w %h %[channels] %z' "$png")
  [ "$got" = "$size $size srgba 8" ] || fail "icon $png is '$got', expected '$size $size srgba 8'"
  opaque=$(convert "$png" -alpha extract -format '%[fx:int(100*mean)]' info:)
  [ "$opaque" -ge 40 ] || fail "icon at $size pixels is ${opaque}% covered: nearly empty"
done
echo "icons: 16 24 32 48 64 128 256 pixels, 8-bit RGBA, drawn"

mapfile -t metainfo < <(find "$prefix/share/metainfo" -name '*.metainfo.xml')
[ "${#metainfo[@]}" -eq 1 ] || fail "expected one metainfo file, found ${#metainfo[@]}"
appstreamcli validate --no-net --pedantic "${metainfo[0]}" || fail "appstreamcli rejects ${metainfo[0]}"
# The tree as a whole: the component, its desktop entry and its icon together.
appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli rejects the installed tree"
grep -q '<screenshot type="default">' "${metainfo[0]}" || fail "the metadata has no screenshot"
grep -q 'Thrust the tusk: Space' "${metainfo[0]}" || fail "the metadata does not list the controls"
echo "AppStream metadata: valid, with a screenshot and the controls"

page="$prefix/share/man/man6/velmora.6.gz"
[ -f "$page" ] || fail "no manual page in man6"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man warns about the page: $warnings"
lexgrog "$page" | grep -q 'velmora - ' || fail "lexgrog finds no NAME line"
text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | col -b)
for heading in SYNOPSIS OPTIONS CONTROLS FILES "EXIT STATUS"; do
  grep -qx "$heading" <<<"$text" || fail "the manual page has no $heading section"
done
grep -q 'velmora \[double\]' <<<"$text" || fail "the synopsis does not show the double argument"
grep -q 'MIR\*\.TMP' <<<"$text" || fail "the FILES section does not name the music copies"
for status in 0 1 255; do
  grep -qE "^ +$status( |$)" <<<"$text" || fail "the exit status $status is not described"
done
echo "manual page: no warnings; synopsis, options, controls, files and exit codes"

[ -f "$prefix/share/doc/velmora/copyright" ] || fail "no copyright file"
# The game's own licence, as the source tree's LICENSE (and the Windows
# downloads) state it: the Expat text of the copyright file, unfolded.
licence=$(dirname "$0")/../../LICENSE
expat=$(awk '/^License: Expat$/ {on = 1; next} on && !/^ / {on = 0} on {sub(/^ /, ""); if ($0 == ".") $0 = ""; print}' \
  "$prefix/share/doc/velmora/copyright")
[ -n "$expat" ] && [ "$expat" = "$(sed -n '/^Permission/,$p' "$licence")" ] ||
  fail "the copyright file's Expat licence is not the one in LICENSE"
grep -qx "Copyright 2026 The Velmora developers" "$licence" &&
  grep -q "^Copyright: 2026 The Velmora developers$" "$prefix/share/doc/velmora/copyright" ||
  fail "the copyright lines of LICENSE and the copyright file differ"
zcat "$prefix/share/doc/velmora/changelog.gz" | head -n 1 | grep -q '^velmora (' || fail "no changelog"
echo "copyright and changelog installed"
