#!/usr/bin/env bash
# Runs a Windows program under Wine in the cached Wine prefix and returns its
# exit code. Usage: wine-run.sh <program.exe> [arguments...]
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine.bash"
source "$here/../require.bash"
require_programs "$WINE" "$WINESERVER"

wine_use_cached_prefix || { echo "wine-run: no Wine prefix" >&2; exit 1; }
wine_start
trap wine_stop EXIT
"$WINE" "$@"
