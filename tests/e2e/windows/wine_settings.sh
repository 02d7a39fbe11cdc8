#!/usr/bin/env bash
# The Windows game's settings under Wine: they live in %APPDATA%\Velmora\
# settings.ini; a volume changed on the pause panel is written there, a
# remembered full screen starts in full screen, and a bad line starts the game
# with its message naming the file and the line. A new file's lines end in
# CRLF, as Notepad expects; a file of CR-only lines keeps them.
# Usage: wine_settings.sh <velmora.exe>
set -euo pipefail
exe=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY:-}" ] || [ "${2:-}" != inner ]; then
  exec env -u DISPLAY VELMORA_SCREEN=1920x1080 "$here/../../../tools/with-display.sh" bash "$0" "$exe" inner
fi
source "$here/wine_lib.bash"
require_programs "$WINE" "$WINESERVER" xdotool xwininfo import convert
wine_workspace cached
folder=$(wine_settings_folder)
file="$folder/settings.ini"

appdata=$("$WINE" cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')
roaming=$("$WINE" winepath -u "$appdata" 2>/dev/null | tr -d '\r')
echo "%APPDATA% is $appdata ($roaming); the settings are expected in $folder"
[ "$(realpath -m "$roaming")" = "$(realpath -m "$folder/..")" ] || fail "the settings folder is not in %APPDATA%"

# Music one step quieter on the pause panel: kept in the file.
start_wine_game "$exe"
key space
wait_steps 120
key p
wait_until 10 game_paused
key Left
wait_until 10 grep -sqx 'music_volume = 90' "$file"
key p
wait_steps 30
quit_game "$work"
[ -f "$file" ] || fail "no settings file in %APPDATA%\\Velmora"
echo "written: $(tr '\r\n' ' ' <"$file")"
tr -d '\r' <"$file" | grep -qx 'music_volume = 90' || fail "the music volume was not kept"
[ "$(grep -c $'\r$' "$file")" -eq "$(wc -l <"$file")" ] || fail "the new file's lines do not all end in CRLF"

# Remembered full screen; a bad line said with the file's Windows name.
printf 'full_screen = 1\nmuted = perhaps\n' >"$file"
WINE_KEEP_SETTINGS=1 start_wine_game "$exe"
size=$(window_size)
said=$(grep -F 'settings.ini:2:' "$GAME_TMP.log" || true)
quit_game "$work"
echo "started with full_screen = 1: $size; said: $said"
[ "$size" = "1920 1080" ] || fail "the remembered full screen came up as $size"
grep -qF 'Velmora: C:\users\' <<<"$said" && grep -qF 'AppData\Roaming\Velmora\settings.ini:2: muted must be 0 or 1, not "perhaps"; using 0' <<<"$said" ||
  fail "no message naming the file and the line"

# CR-only lines, read one by one and written back with CR: M unmutes.
printf 'music_volume = 30\rmuted = 1\r' >"$file"
WINE_KEEP_SETTINGS=1 start_wine_game "$exe"
key m
sleep 1
quit_game "$work"
echo "CR-only file after M: $(tr '\r' '|' <"$file")"
[ "$(cat "$file")" = $'music_volume = 30\rmuted = 0\reffects_volume = 100\rfull_screen = 0\rsmooth_motion = 1\r' ] ||
  fail "the CR-only file was not read line by line or lost its line ends"
rm -rf "$folder"
