# Helpers for running the Windows game under Wine. Sourced, not run.
# Wine never asks to install Mono or Gecko and keeps quiet; a persistent
# wineserver keeps the start of each program under a second.

WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# What Wine says while it runs the game: its errors, the exceptions a crash
# raises and the libraries loaded, which tell why a game ended before its window.
WINE_GAME_DEBUG=err+all,+seh,+loaddll

# wine_new_prefix <dir>: makes a fresh Wine prefix in the (new or empty) directory.
wine_new_prefix() {
  WINEPREFIX=$1 "$WINE" wineboot --init >/dev/null 2>&1 &&
    WINEPREFIX=$1 "$WINESERVER" -w
}

# wine_cached_prefix: prints a ready prefix kept outside the clone for this
# Wine version, making it first when needed (built aside, then renamed, so an
# interrupted start never leaves a half prefix in place).
wine_cached_prefix() {
  local root=${XDG_CACHE_HOME:-$HOME/.cache}/velmora/wine
  local key
  key=$("$WINE" --version | tr -c 'A-Za-z0-9.\n' '-')
  local prefix=$root/$key
  if [ ! -f "$prefix/system.reg" ]; then
    mkdir -p "$root"
    local scratch
    scratch=$(mktemp -d "$root/.new.XXXXXX")
    wine_new_prefix "$scratch" || { rm -rf "$scratch"; return 1; }
    mv -T "$scratch" "$prefix" 2>/dev/null || rm -rf "$scratch"
  fi
  echo "$prefix"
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
