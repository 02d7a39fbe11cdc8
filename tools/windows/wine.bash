# Helpers for running the Windows game under Wine. Sourced, not run.
# Wine never asks to install Mono or Gecko and keeps quiet; a persistent
# wineserver keeps the start of each program under a second.

WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# What Wine says while it runs the game: its errors, the exceptions raised
# (a crash's among them) and the libraries loaded, which tell why and how far
# into its start a game ended before its window.
WINE_GAME_DEBUG=err+all,warn+seh,+loaddll

# wine_new_prefix <dir>: makes a fresh Wine prefix in the (new or empty) directory.
wine_new_prefix() {
  WINEPREFIX=$1 "$WINE" wineboot --init >/dev/null 2>&1 &&
    WINEPREFIX=$1 "$WINESERVER" -w
}

# wine_use_cached_prefix: sets and exports WINEPREFIX to the ready prefix kept
# outside the clone for this Wine version, making it first when needed (built
# aside, then renamed, so an interrupted start never leaves a half prefix in
# place). Every run on this machine, from any checkout, shares that prefix and
# so its wineserver: the wineserver -k that ends one run's session ends the
# programs another run has in it too, and a program ended that way exits with
# status 0 and says nothing. So the caller first takes the prefix's lock, and
# holds it until it and every Wine process it started have ended (they inherit
# the lock's file descriptor); a second run waits.
wine_use_cached_prefix() {
  local root=${XDG_CACHE_HOME:-$HOME/.cache}/velmora/wine key prefix scratch
  key=$("$WINE" --version | tr -c 'A-Za-z0-9.\n' '-')
  prefix=$root/$key
  mkdir -p "$root" || return 1
  exec {WINE_PREFIX_LOCK}>"$prefix.lock"
  if ! flock -n "$WINE_PREFIX_LOCK"; then
    echo "another run is using the Wine prefix $prefix; waiting for it to end" >&2
    flock -w 1800 "$WINE_PREFIX_LOCK" || { echo "the Wine prefix $prefix stayed in use" >&2; return 1; }
  fi
  if [ ! -f "$prefix/system.reg" ]; then
    scratch=$(mktemp -d "$root/.new.XXXXXX")
    wine_new_prefix "$scratch" || { rm -rf "$scratch"; return 1; }
    rm -rf "$prefix"
    mv -T "$scratch" "$prefix" || return 1
  fi
  export WINEPREFIX=$prefix
}

# wine_start: starts the persistent wineserver of WINEPREFIX.
wine_start() {
  "$WINESERVER" -p
}

# wine_stop: ends every Wine process of WINEPREFIX, and its wineserver.
wine_stop() {
  "$WINESERVER" -k 2>/dev/null || true
  "$WINESERVER" -w 2>/dev/null || true
}

# wine_path <linux path>: the same path as a Windows program sees it.
wine_path() {
  echo "Z:$(echo "$1" | tr / '\\')"
}
