#!/usr/bin/env bash
# The .deb that `make package` builds: no lintian errors or warnings, `apt-get install`
# puts the game in /usr/games where it plays, and a purge leaves nothing of it.
# It installs a package, so it runs only as root on Debian (as in CI) and
# otherwise reports itself skipped. It never touches a velmora package that
# was installed before it started.
set -euo pipefail
build=$(realpath "$1")
# dpkg's state of the velmora package: empty or not-installed when absent.
package_state() {
  dpkg-query -W -f='${db:Status-Status}' velmora 2>/dev/null || true
}
here=$(dirname "$0")
source "$here/../e2e/lib.bash"
skip() {
  echo "SKIPPED: $*"
  exit 77
}

[ "$(id -u)" -eq 0 ] || skip "needs root"
[ -f /etc/debian_version ] || skip "needs Debian"
require_programs dpkg-deb lintian apt-get xdotool xwininfo
# One run at a time on this machine, whichever checkout it comes from.
exec 9>/run/lock/velmora-package-check.lock
flock -w 900 9 || fail "another package check holds the lock"
case $(package_state) in
  "" | not-installed) ;;
  *) skip "a velmora package is already on this machine; leaving it alone" ;;
esac
[ ! -e /usr/games/velmora ] || skip "/usr/games/velmora exists outside any package; leaving it alone"

cmake --build "$build" --target package >/dev/null
deb=$(ls -t "$build"/velmora_*_amd64.deb | head -n 1)
[ -f "$deb" ] || fail "make package left no velmora_<version>_amd64.deb"
echo "package: $(basename "$deb")"
dpkg-deb -f "$deb" Package Section Depends

lintian --fail-on error,warning "$deb" || fail "lintian reports errors or warnings"
echo "lintian: no errors, no warnings"

export DEBIAN_FRONTEND=noninteractive
trap 'apt-get remove --purge -y -o DPkg::Lock::Timeout=300 velmora >/dev/null 2>&1 || true' EXIT
apt-get install -y -qq -o DPkg::Lock::Timeout=300 "$deb" >/dev/null
mapfile -t owned < <(dpkg -L velmora)
files=()
for path in "${owned[@]}"; do
  [ -f "$path" ] && files+=("$path")
done
[ -x /usr/games/velmora ] || fail "no /usr/games/velmora after installing"
[ -f /usr/share/applications/velmora.desktop ] || fail "no desktop entry after installing"
echo "installed: ${#files[@]} files"

# The player's settings, made by the installed game, outlive the package.
export GAME_CONFIG
GAME_CONFIG=$(mktemp -d)
start_game /usr/games/velmora
echo "/usr/games/velmora opened its window"
key space
sleep 1
key m
sleep 0.5
quit_game
echo "Escape: exit 0, no temporary files left"
settings="$GAME_CONFIG/velmora/settings.ini"
grep -qx 'muted = 1' "$settings" || fail "the installed game kept no settings: $(cat "$settings" 2>&1)"

apt-get remove --purge -y -qq -o DPkg::Lock::Timeout=300 velmora >/dev/null
trap - EXIT
case $(package_state) in
  "" | not-installed) ;;
  *) fail "dpkg still has velmora as $(package_state) after the purge" ;;
esac
for path in "${files[@]}" /usr/share/doc/velmora; do
  [ ! -e "$path" ] || fail "$path is left after the purge"
done
echo "purged: none of the ${#files[@]} files is left"
grep -qx 'muted = 1' "$settings" || fail "the purge took the player's settings"
echo "the player's settings are left in place"
rm -rf "$GAME_CONFIG"
