#!/usr/bin/env bash
# The installer as a player uses it, under Wine with the current X display, in
# a fresh Wine prefix: a silent install without administrator rights puts the
# game into the user's own Programs folder, a Start-menu shortcut with the
# game's icon and an Apps & features entry; the game starts through the
# shortcut (window, Escape, exit code 0); a higher version replaces it and
# leaves one entry; a lower one is refused; the uninstall leaves no file,
# folder, shortcut or registry key of the game.
# Usage: wine_installer.sh <Velmora-*-win64.msi> <the folder it was packed from> <velmora.ico>
#   <wxs template> <publisher>
set -euo pipefail
msi=$(realpath "$1")
stage=$(realpath "$2")
icon=$(realpath "$3")
template=$(realpath "$4")
publisher=$5
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine_lib.bash"
require_programs "$WINE" "$WINESERVER" msiinfo wixl msibuild xdotool xwininfo import convert
# No menu entries of the host's desktop for the Windows shortcut.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
wine_workspace fresh

version=$(msiinfo export "$msi" Property | awk -F'\t' '$1 == "ProductVersion" {print $2}' | tr -d '\r')
[ -n "$version" ] || fail "no ProductVersion in $msi"
IFS=. read -r major minor patch <<<"$version"
next="$major.$minor.$((patch + 1))"
# The next release: the same files under a higher version number.
next_msi=$work/Velmora-$next-win64.msi
cmake -DSTAGE="$stage" -DICON="$icon" -DVERSION="$next" -DCOMPANY="$publisher" \
  -DTEMPLATE="$template" -DWXS="$work/next/velmora.wxs" -DMSI="$next_msi" \
  -P "$here/../../../tools/windows/msi.cmake" >/dev/null || fail "could not build the $next installer"

users=$WINEPREFIX/drive_c/users
user=$(find "$users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)
installed="$user/AppData/Local/Programs/Velmora"
shortcut="$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Velmora.lnk"
snapshot() {
  (cd "$WINEPREFIX" && find drive_c -type f | sort)
}
# A player's settings from an earlier game: the uninstall must leave them.
settings="$user/AppData/Roaming/Velmora/settings.ini"
mkdir -p "$(dirname "$settings")"
printf 'music_volume = 40\n' >"$settings"
"$WINE" reg query 'HKCU\Software' >/dev/null 2>&1
before_files=$(snapshot)

# uninstall_entries: "DisplayName|DisplayVersion|Publisher|InstallLocation" of
# each Apps & features entry named Velmora.
uninstall_entries() {
  "$WINE" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null | tr -d '\r' |
    awk '/^HKEY/ { if (n == "Velmora") print n "|" v "|" p "|" l; n = v = p = l = "" }
         $1 == "DisplayName" { n = substr($0, index($0, "REG_SZ") + 10) }
         $1 == "DisplayVersion" { v = substr($0, index($0, "REG_SZ") + 10) }
         $1 == "Publisher" { p = substr($0, index($0, "REG_SZ") + 10) }
         $1 == "InstallLocation" { l = substr($0, index($0, "REG_SZ") + 10) }
         END { if (n == "Velmora") print n "|" v "|" p "|" l }'
}

# msiexec_rc <arguments...>: msiexec's exit code.
msiexec_rc() {
  local rc=0
  "$WINE" msiexec "$@" >/dev/null 2>&1 || rc=$?
  echo "$rc"
}

# ---------------------------------------------------------------- install
started=$SECONDS
rc=$(msiexec_rc /i "$(wine_path "$msi")" /qn)
[ "$rc" -eq 0 ] || fail "the silent install ended with $rc"
echo "installed $version silently in $((SECONDS - started)) s"
for f in velmora.exe OpenAL32.dll README.txt; do
  cmp -s "$installed/$f" "$stage/$f" || fail "$f is not installed as packed"
done
diff <(cd "$stage" && find . -type f | sort) <(cd "$installed" && find . -type f | sort) ||
  fail "the installed files are not the packed ones"
echo "files: $(cd "$installed" && find . -type f | wc -l) in C:\\users\\$(basename "$user")\\AppData\\Local\\Programs\\Velmora"
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
strings -el "$shortcut" | grep -q 'velmora\.exe' || fail "the shortcut does not start velmora.exe"
strings -el "$shortcut" | grep -q 'velmora\.ico' || fail "the shortcut has not the game's icon"
mapfile -t entries < <(uninstall_entries)
printf 'Apps & features: %s\n' "${entries[@]}"
[ "${#entries[@]}" -eq 1 ] || fail "${#entries[@]} Apps & features entries"
[[ ${entries[0]} == "Velmora|$version|$publisher|C:\\users\\"*"\\AppData\\Local\\Programs\\Velmora\\" ]] ||
  fail "the entry is ${entries[0]}"

# ---------------------------------------------------------------- the game, installed
# play_and_quit <name> <command...>: the command shows the game's 640 x 400
# window with its title picture, which goes on Escape; prints the command's
# exit code.
play_and_quit() {
  local name=$1 rc=0
  shift
  WINEDEBUG=$WINE_GAME_DEBUG "$@" >"$work/$name.log" 2>&1 &
  local pid=$!
  GAME_WIN=""
  for _ in $(seq 1 300); do
    GAME_WIN=$(xdotool search --name '^Velmora$' 2>/dev/null | head -n 1 || true)
    [ -n "$GAME_WIN" ] && break
    sleep 0.1
  done
  # (Through the shortcut the command is Wine's start, which ended long ago.)
  [ -n "$GAME_WIN" ] || { GAME_PID=$pid GAME_TMP=$work/$name game_did_not_start; }
  sleep 1
  local size
  size=$(window_size)
  [ "$size" = "640 400" ] || fail "$name: the window is $size"
  shot "$shots/$name.png"
  local bright
  bright=$(mean_brightness "$shots/$name.png")
  [ "$bright" -gt 12 ] || fail "$name: a black title screen"
  for _ in 1 2; do
    key Escape
    for _ in $(seq 1 100); do
      xwininfo -id "$GAME_WIN" >/dev/null 2>&1 || break 2
      sleep 0.1
    done
  done
  xwininfo -id "$GAME_WIN" >/dev/null 2>&1 && fail "$name: the game did not quit on Escape"
  wait "$pid" || rc=$?
  echo "$name: window $size, title brightness $bright, gone on Escape" >&2
  echo "$rc"
}
# Through the Start-menu shortcut (Wine's start neither waits for the game nor
# passes its exit code on)...
play_and_quit shortcut "$WINE" start \
  "C:\\users\\$(basename "$user")\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Velmora.lnk" >/dev/null
# ...and from its folder, as the shortcut starts it.
rc=$(cd "$installed" && play_and_quit installed "$WINE" velmora.exe)
[ "$rc" -eq 0 ] || { cat "$work/installed.log" >&2; fail "the installed game ended with $rc"; }
echo "the installed game: exit code 0"

# ---------------------------------------------------------------- upgrade and downgrade
rc=$(msiexec_rc /i "$(wine_path "$next_msi")" /qn)
[ "$rc" -eq 0 ] || fail "the upgrade to $next ended with $rc"
mapfile -t entries < <(uninstall_entries)
[ "${#entries[@]}" -eq 1 ] || fail "${#entries[@]} Apps & features entries after the upgrade"
[[ ${entries[0]} == "Velmora|$next|"* ]] || fail "the entry after the upgrade is ${entries[0]}"
cmp -s "$installed/velmora.exe" "$stage/velmora.exe" || fail "the upgrade left no velmora.exe"
echo "upgrade to $next: one entry, ${entries[0]}"
rc=$(msiexec_rc /i "$(wine_path "$msi")" /qn)
[ "$rc" -ne 0 ] || fail "the older $version was installed over $next"
mapfile -t entries < <(uninstall_entries)
[ "${#entries[@]}" -eq 1 ] && [[ ${entries[0]} == "Velmora|$next|"* ]] ||
  fail "the refused downgrade changed the entries: ${entries[*]}"
echo "downgrade to $version: refused (msiexec $rc), the $next entry stays"

# ---------------------------------------------------------------- uninstall
rc=$(msiexec_rc /x "$(wine_path "$next_msi")" /qn)
[ "$rc" -eq 0 ] || fail "the uninstall ended with $rc"
[ ! -e "$installed" ] || fail "the installed folder is left: $(find "$installed")"
[ ! -e "$(dirname "$installed")" ] || fail "the Programs folder made for the game is left"
[ ! -e "$shortcut" ] || fail "the shortcut is left"
after_files=$(snapshot)
# The games played here recorded their runs: the player's files, left like the settings.
left=$(comm -13 <(echo "$before_files") <(echo "$after_files") | grep -v '/AppData/Local/Velmora/run-[0-9]\.velmora-replay$' || true)
[ -z "$left" ] || fail "files left behind: $left"
[ "$(uninstall_entries | wc -l)" -eq 0 ] || fail "an Apps & features entry is left"
"$WINE" reg query 'HKCU\Software\Velmora' >/dev/null 2>&1 && fail "the registry key HKCU\\Software\\Velmora is left"
# The hives on disk are complete once the server has ended.
wine_stop
for hive in system.reg user.reg; do
  grep -qi 'velmora' <(grep -v 'Wine\\\\MenuFiles' "$WINEPREFIX/$hive") && fail "Velmora is still named in $hive"
done
echo "uninstalled: no file, folder, shortcut, entry or registry key left"
grep -qx 'music_volume = 40' "$settings" || fail "the uninstall took the player's settings"
echo "the player's settings are left in place"
