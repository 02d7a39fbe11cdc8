#!/usr/bin/env bash
# The Windows game where it cannot start, under Wine with the current X
# display: for an unusable temporary folder (the player's and the system's
# both) and for a graphics driver without shaders, the error stream keeps its
# line and a message box captioned
# "Velmora" shows the error icon, the message and what the player can do;
# pressing its button ends the game with the exit code of old (1, 255) and
# leaves no music file, no window and no process behind.
# Usage: wine_error_boxes.sh <velmora.exe> <box_text.exe>
set -euo pipefail
exe=$(realpath "$1")
box_text=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine_lib.bash"
require_programs "$WINE" "$WINESERVER" xdotool xwininfo import convert
wine_workspace fresh
game_dir="$WINEPREFIX/drive_c/users/Public/Velmora"
mkdir -p "$game_dir"
cp "$exe" "$(dirname "$exe")/OpenAL32.dll" "$game_dir/"
user_temp=$(find "$WINEPREFIX/drive_c/users" -maxdepth 2 -name Temp -type d ! -path '*/Public/*' | head -n 1)
[ -d "$user_temp" ] || fail "no temporary folder in the Wine prefix"

# expect_box <name> <exit code> <stderr line> <box line...>: the game, started
# with the environment already set, shows a box with those lines of text; the
# screenshot shows the red of the error icon; Return on the box ends the game
# with the exit code; nothing of the game is left.
expect_box() {
  local name=$1 want=$2 line=$3
  shift 3
  local log=$work/$name.log rc=0
  (cd "$game_dir" && WINEDEBUG=$WINE_GAME_DEBUG exec "$WINE" velmora.exe) >"$log" 2>&1 &
  GAME_PID=$!
  local seen
  seen=$("$WINE" "$box_text" Velmora 120 2>/dev/null | tr -d '\r') ||
    { echo "$name: no message box captioned Velmora" >&2; GAME_TMP=$work/$name game_did_not_start; }
  echo "$name: the box reads"
  echo "$seen" | sed 's/^/    /'
  grep -qx 'caption: Velmora' <<<"$seen" || fail "$name: wrong caption"
  grep -qx 'icon: yes' <<<"$seen" || fail "$name: no icon"
  grep -qx 'button: OK' <<<"$seen" || fail "$name: no OK button"
  for want_line in "$@"; do
    grep -qF "$want_line" <<<"$seen" || fail "$name: the box does not say \"$want_line\""
  done
  # The same box as an X window: find it, look at it, press its button.
  GAME_WIN=$(xdotool search --name '^Velmora$' | head -n 1)
  [ -n "$GAME_WIN" ] || fail "$name: no X window of the box"
  echo "$name: box window $(window_size)"
  shot "$shots/$name.png"
  local red
  red=$(convert "$shots/$name.png" -fx 'r > 0.6 && g < 0.35 && b < 0.35 ? 1 : 0' -format '%[fx:int(w*h*mean+0.5)]' info:)
  echo "$name: $red red pixels of the error icon"
  [ "$red" -gt 50 ] || fail "$name: no error icon to be seen"
  kill -0 "$GAME_PID" 2>/dev/null || fail "$name: the game ended before the box was closed"
  key Return
  game_ends 100 || { kill "$GAME_PID"; fail "$name: the game went on after the box"; }
  wait "$GAME_PID" || rc=$?
  [ "$rc" -eq "$want" ] || { cat "$log" >&2; fail "$name: exit code $rc, expected $want"; }
  grep -qF "Velmora: $line" "$log" || { cat "$log" >&2; fail "$name: no line \"Velmora: $line\" on the error stream"; }
  [ -z "$(xdotool search --name '^Velmora$' 2>/dev/null)" ] || fail "$name: a window is left"
  [ "$(find "$user_temp" -iname 'MIR*.TMP' | wc -l)" -eq 0 ] || fail "$name: music files left behind"
  local pid
  for pid in $(pgrep -f 'velmora\.exe' || true); do
    grep -qzx "WINEPREFIX=$WINEPREFIX" "/proc/$pid/environ" 2>/dev/null && fail "$name: a velmora.exe process is left"
  done
  echo "$name: Return closed the box; exit code $rc, the line on the error stream, nothing left"
}

# An unusable temporary folder: TMP of the user's environment, which
# GetTempPathW reads first. The game says so once and keeps its music in the
# Temp folder of the Windows folder instead.
"$WINE" reg add 'HKCU\Environment' /v TMP /t REG_SZ /d 'C:\users\Public\missing folder' /f >/dev/null 2>&1 ||
  fail "could not set TMP"
system_temp="$WINEPREFIX/drive_c/windows/temp"
[ -d "$system_temp" ] || fail "no Temp folder in the Wine prefix's Windows folder"
start_wine_game "$game_dir/velmora.exe"
grep -qF 'cannot hold the music' "$GAME_TMP.log" && grep -qiF 'using "C:\windows\Temp\" instead' "$GAME_TMP.log" ||
  { cat "$GAME_TMP.log" >&2; fail "temp-folder: no line naming the player's folder and the system's"; }
n=$(music_files "$system_temp" | wc -l)
[ "$n" -eq 2 ] || fail "temp-folder: expected 2 music files in the system's Temp folder, found $n"
quit_game "$system_temp"
echo "temp-folder: the music went to the system's Temp folder, said once; none left after Escape"

# With the system's Temp folder unusable too (a file in its place), the box names the player's folder.
mv "$system_temp" "$system_temp.kept"
touch "$system_temp"
expect_box temp-folder 1 "Resource creation failed!" \
  "text: Resource creation failed!" 'C:\users\Public\missing folder\' "must exist and be writable"
rm -f "$system_temp"
mv "$system_temp.kept" "$system_temp"
[ ! -e "$WINEPREFIX/drive_c/users/Public/missing folder" ] || fail "the missing folder was made"
"$WINE" reg delete 'HKCU\Environment' /v TMP /f >/dev/null 2>&1 || fail "could not unset TMP"

# OpenGL without the shader extensions the game draws with.
MESA_EXTENSION_OVERRIDE="-GL_ARB_shading_language_100 -GL_ARB_shader_objects -GL_ARB_vertex_shader -GL_ARB_fragment_shader" \
  expect_box no-shaders 255 "this OpenGL driver offers no shader support" \
  "text: This OpenGL driver offers no shader support" "OpenGL 2" "update of the graphics driver"
