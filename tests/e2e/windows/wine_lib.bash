# Shared by the end-to-end scripts of the Windows game under Wine. Sourced, not run.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.bash"
source "$(dirname "${BASH_SOURCE[0]}")/../../../tools/windows/wine.bash"
# Wine reads our command lines and file names in the locale's character set.
export LANG=C.UTF-8

# wine_workspace fresh|cached: a scratch folder $work and $shots for the
# screenshots, WINEPREFIX a fresh prefix inside $work or the cached one (held
# by this script alone until it ends), and its wineserver started. On exit
# every Wine process of the prefix ends and $work goes.
wine_workspace() {
  work=$(mktemp -d)
  if [ "$1" = fresh ]; then
    export WINEPREFIX=$work/prefix
    trap 'wine_stop; rm -rf "$work"' EXIT
    wine_new_prefix "$WINEPREFIX" || fail "could not make a Wine prefix"
  else
    trap 'rm -rf "$work"' EXIT
    wine_use_cached_prefix || fail "could not make a Wine prefix"
    trap 'wine_stop; rm -rf "$work"' EXIT
  fi
  shots=${VELMORA_E2E_SHOTS:-$work/shots}
  mkdir -p "$shots"
  wine_start
}

# wine_settings_folder: where the game under Wine keeps its settings
# (%APPDATA%\Velmora), as a Linux path.
wine_settings_folder() {
  echo "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Velmora"
}

# wine_state_folder: where the game under Wine keeps its recorded runs
# (%LOCALAPPDATA%\Velmora), as a Linux path.
wine_state_folder() {
  echo "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/Velmora"
}

# start_wine_game <velmora.exe> [args...]: like start_game, for the Windows
# game, started in its own folder (beside its OpenAL32.dll) as Explorer starts
# it, with no settings from an earlier game unless WINE_KEEP_SETTINGS is set,
# and no recorded runs of one unless WINE_KEEP_STATE is.
# The log $work/run.log gets the game's error stream and what Wine says of it;
# the step log is $work/run.steps.
start_wine_game() {
  local game=$1
  shift
  [ -n "${WINE_KEEP_SETTINGS:-}" ] || rm -rf "$(wine_settings_folder)"
  [ -n "${WINE_KEEP_STATE:-}" ] || rm -rf "$(wine_state_folder)"
  GAME_TMP=$work/run
  GAME_STEPS=$GAME_TMP.steps
  remove_game_files
  mkdir -p "$GAME_TMP"
  (cd "$(dirname "$game")" && WINEDEBUG=$WINE_GAME_DEBUG VELMORA_STEP_LOG=$(wine_path "$GAME_STEPS") \
    exec "$WINE" "$(basename "$game")" "$@") >"$GAME_TMP.log" 2>&1 &
  GAME_PID=$!
  wait_for_window 300
  sleep 1
}
