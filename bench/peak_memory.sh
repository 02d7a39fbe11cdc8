#!/usr/bin/env bash
# The real game's peak memory on software OpenGL (Mesa's llvmpipe) under a
# private Xvfb: the high-water mark of its resident memory (VmHWM) at the
# title, after 10 s standing at the start place, after 5 s of thrusts in the
# realm Chaos (an orb every step) and after 3 s at full screen, then where the
# memory of the full-screen game lies, by mapping (the heap, other anonymous
# memory, the rasteriser's libraries, the game itself, the rest).
# MEMORY_ROUNDS runs the game that many times (3 unless told), a row each.
# Usage: bench/peak_memory.sh <velmora>
set -euo pipefail
bin=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${PEAK_MEMORY_SCREEN:-}" ]; then
  exec env -u DISPLAY PEAK_MEMORY_SCREEN=1 VELMORA_SCREEN=1920x1080 "$here/../tools/with-display.sh" \
    bash "$0" "$@"
fi
source "$here/../tests/e2e/lib.bash"
require_programs xdotool xwininfo
export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe ALSOFT_DRIVERS=null

# kib <field>: that field of the game's /proc status, in KiB.
kib() {
  awk -v f="$1:" '$1 == f { print $2 }' "/proc/$GAME_PID/status"
}

# mib <KiB>: the amount in MiB, one decimal.
mib() {
  awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'
}

# where_memory_lies: the game's resident and anonymous memory by mapping, from
# its smaps, as the rows of a table.
where_memory_lies() {
  awk '
    /^[0-9a-f]+-[0-9a-f]+ / { name = $6
      if (name == "[heap]") group = "heap (malloc)"
      else if (name == "") group = "anonymous mappings (large mallocs, llvmpipe textures and bins, thread arenas)"
      else if (name ~ /^\[stack/) group = "stacks"
      else if (name ~ /libLLVM/) group = "libLLVM (llvmpipe code generator)"
      else if (name ~ /_dri\.so|libgallium|swrast/) group = "Mesa driver (swrast_dri / libgallium)"
      else if (name ~ /libGL|libGLX|libglapi|libGLdispatch/) group = "libGL, libGLX, libglapi"
      else if (name ~ /libsfml/) group = "SFML"
      else if (name ~ /velmora/) group = "the game binary (code, embedded resources)"
      else if (name ~ /^\/dev\/|^\/memfd|SYSV|drm/) group = "shared memory and devices"
      else group = "other libraries and files"
      next }
    $1 == "Rss:" { rss[group] += $2; total += $2 }
    $1 == "Anonymous:" { anon[group] += $2; anonTotal += $2 }
    END {
      for (g in rss) printf "| %s | %.1f | %.1f |\n", g, rss[g] / 1024, anon[g] / 1024 | "sort -t\"|\" -k3 -rn"
      close("sort -t\"|\" -k3 -rn")
      printf "| **total** | **%.1f** | **%.1f** |\n", total / 1024, anonTotal / 1024 }' "/proc/$GAME_PID/smaps"
}

rounds=${MEMORY_ROUNDS:-3}
echo "VmHWM (MiB) of $(basename "$bin") at each point, and its VmRSS at the end:"
echo
echo "| round | title | standing 10 s | Chaos thrusts 5 s | full screen 3 s | VmRSS at the end |"
echo "|---|---|---|---|---|---|"
for round in $(seq 1 "$rounds"); do
  dir=$(mktemp -d)
  mkdir -p "$dir/state"
  export XDG_STATE_HOME=$dir/state
  start_game_in "$dir" "$bin"
  sleep 2
  title=$(kib VmHWM)
  key space
  sleep 10
  standing=$(kib VmHWM)
  key f
  xdotool windowfocus --sync "$GAME_WIN" >/dev/null 2>&1 || true
  # The realm switch first, then a held thrust: an orb leaves every step.
  sleep 0.3
  hold space 5
  chaos=$(kib VmHWM)
  key F11
  sleep 3
  full=$(kib VmHWM)
  rss=$(kib VmRSS)
  echo "| $round | $(mib "$title") | $(mib "$standing") | $(mib "$chaos") | $(mib "$full") | $(mib "$rss") |"
  if [ "$round" = "$rounds" ]; then
    table=$(where_memory_lies)
  fi
  quit_game "$dir"
  unset XDG_STATE_HOME
done
echo
echo "Where the memory of the last round lies at full screen (MiB):"
echo
echo "| mapping | resident | of it anonymous |"
echo "|---|---|---|"
echo "$table"
