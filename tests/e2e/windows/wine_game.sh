#!/usr/bin/env bash
# The Windows game as a player gets it, under Wine with the current X display:
# the download unpacked into an empty folder of a fresh Wine prefix, then the
# window and its sizes for the command line, the title picture, a key release
# into the attempt (the life triangle in its three colours), the two music
# files in Windows' temporary folder and none after Escape (exit code 0), the
# music and a thrust (within 100 ms of its key) heard through OpenAL Soft's
# wave output, none left after End task
# (taskkill /f, that is TerminateProcess) and a temporary folder named in
# characters outside the ANSI code page (an unusable one: wine_error_boxes.sh).
# Usage: wine_game.sh <velmora.exe> <Velmora-*-win64.zip> <generated assets dir>
set -euo pipefail
exe=$(realpath "$1")
zip=$(realpath "$2")
generated=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine_lib.bash"
require_programs "$WINE" "$WINESERVER" xdotool xwininfo import convert sox bc

started=$SECONDS
wine_workspace fresh
echo "fresh Wine prefix in $((SECONDS - started)) s"

# The download, unpacked into an empty folder: nothing else is installed.
game_dir="$WINEPREFIX/drive_c/users/Public/Velmora test"
mkdir -p "$game_dir"
(cd "$game_dir" && cmake -E tar xf "$zip")
mapfile -t unpacked < <(cd "$game_dir" && find . -type f | sort)
echo "unpacked: ${unpacked[*]}"
game=$(find "$game_dir" -name velmora.exe)
[ -n "$game" ] || fail "no velmora.exe in the download"
cmp -s "$game" "$exe" || fail "the download's velmora.exe is not the one built"
[ -f "$(dirname "$game")/OpenAL32.dll" ] || fail "no OpenAL32.dll beside the game"
grep -q $'Escape\r$' "$(dirname "$game")/README.txt" || fail "no controls text with Windows line ends"
# The licences: the game's own, and every library's the program carries.
grep -q $'^Copyright 2026 The Velmora developers\r$' "$(dirname "$game")/LICENSE.txt" || fail "no licence of the game"
for notice in SFML FreeType libogg libvorbis FLAC OpenAL-Soft-LGPL DejaVu-fonts MinGW-w64; do
  compgen -G "$(dirname "$game")/licenses/$notice*.txt" >/dev/null || fail "no licence notice of $notice"
done
grep -q 'winpthreads' "$(dirname "$game")/licenses/MinGW-w64.txt" || fail "no winpthreads notice"

user_temp=$(find "$WINEPREFIX/drive_c/users" -maxdepth 2 -name Temp -type d ! -path '*/Public/*' | head -n 1)
[ -d "$user_temp" ] || fail "no temporary folder in the Wine prefix"

# set_temp <windows folder>: TMP of the user's environment, which GetTempPathW
# reads first (Wine keeps the Linux TMP to itself).
set_temp() {
  local out
  out=$("$WINE" reg add 'HKCU\Environment' /v TMP /t REG_SZ /d "$1" /f 2>&1) || fail "could not set TMP: $out"
}

# ---------------------------------------------------------------- window, title, attempt, files, music
# What the game plays, recorded through OpenAL Soft's wave output.
record_sound "$work" "$game"
start_wine_game "$game"
size=$(window_size)
[ "$size" = "640 400" ] || fail "window without arguments is $size"
echo "window: $size"
music_copies "$user_temp" "$generated"
echo "two temporary music files: $(basename "${MUSIC_COPIES[0]}") $(basename "${MUSIC_COPIES[1]}")"
shot "$shots/title.png"
bright=$(mean_brightness "$shots/title.png")
echo "title brightness: $bright"
[ "$bright" -gt 12 ] || fail "the title screen is black"
sleep 2
key space
wait_steps 120
shot "$shots/attempt.png"
for colour in '#FF0000' '#00FF00' '#0000FF'; do
  n=$(colour_pixels "$shots/attempt.png" "$colour")
  echo "life triangle pixels of $colour: $n"
  [ "$n" -gt 40 ] || fail "no $colour part of the life triangle: the attempt did not start"
done
key_marked "$WAV" "$work/marks" space
sleep 2
quit_game "$user_temp"
echo "Escape: exit code 0, no music file left"
rm "$SOUND_CONF"

[ -s "$WAV" ] || fail "nothing was played"
seconds=$(sox --i -D "$WAV")
end=$(echo "$seconds - 3" | bc -l)
for channel in 1 2; do
  title=$(rms "$WAV" 1 2 "$channel")
  attempt=$(rms "$WAV" "$end" 2 "$channel")
  echo "played ${seconds}s; channel $channel RMS under the title: $title, in the attempt: $attempt"
  audible "$title" "$attempt" || fail "silence where music should play"
done
onset=$(onset_ms "$WAV" "$(mark_seconds "$WAV" "$(awk '{print $2}' "$work/marks")")")
echo "the thrust starts $onset ms after its key"
{ [ "$onset" != none ] && [ "$onset" -le 100 ]; } || fail "no thrust heard within 100 ms of its key"

# ---------------------------------------------------------------- the command line
for args in double Double; do
  start_wine_game "$game" "$args"
  size=$(window_size)
  case $args in double) expected="1280 800" ;; *) expected="640 400" ;; esac
  [ "$size" = "$expected" ] || fail "window for '$args' is $size, expected $expected"
  echo "window for '$args': $size"
  quit_game "$user_temp"
done

# ---------------------------------------------------------------- End task
# taskkill /f ends the game with TerminateProcess, as Task Manager's End task
# and a logoff do: no code of the game runs, and Windows deletes its files.
start_wine_game "$game"
[ "$(music_files "$user_temp" | wc -l)" -eq 2 ] || fail "expected 2 music files before End task"
out=$("$WINE" taskkill /f /im velmora.exe 2>&1) || fail "taskkill /f failed: $out"
game_ends 100 || fail "taskkill /f did not end the game"
rc=0
wait "$GAME_PID" || rc=$?
left=$(music_files "$user_temp" | wc -l)
[ "$left" -eq 0 ] || fail "End task left $left music files"
echo "End task (taskkill /f): exit $rc, no music file left"

# ---------------------------------------------------------------- a temporary folder named in any characters
odd_temp="$WINEPREFIX/drive_c/users/Public/Jörg 日本"
mkdir -p "$odd_temp"
set_temp 'C:\users\Public\Jörg 日本'
start_wine_game "$game"
n=$(music_files "$odd_temp" | wc -l)
[ "$n" -eq 2 ] || { cat "$work/run.log" >&2; fail "expected 2 music files in the folder 'Jörg 日本', found $n"; }
quit_game "$odd_temp"
echo "temporary folder 'Jörg 日本': two music files while running, none after Escape"
