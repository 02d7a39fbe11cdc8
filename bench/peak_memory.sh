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

# where_memory_lies <file>: the game's resident and anonymous memory (KiB) by
# mapping, from its smaps, a "group<TAB>resident<TAB>anonymous" line each, into the file.
where_memory_lies() {
  awk '
    /^[0-9a-f]+-[0-9a-f]+ / { name = $6
      if (name == "[heap]") group = "heap (malloc)"
      else if (name == "") group = "anonymous mappings (large mallocs, thread arenas)"
      else if (name ~ /^\[stack/) group = "stacks"
      else if (name ~ /libLLVM/) group = "libLLVM (llvmpipe code generator)"
      else if (name ~ /_dri\.so|libgallium|swrast/) group = "Mesa driver (swrast_dri)"
      else if (name ~ /libGL|libGLX|libglapi|libGLdispatch/) group = "libGL, libGLX, libglapi"
      else if (name ~ /libsfml/) group = "SFML"
      else if (name ~ /velmora/) group = "the game binary (code, embedded resources)"
      else if (name ~ /^\/dev\/|^\/memfd|SYSV|drm/) group = "shared memory and devices"
      else group = "other libraries and files"
      next }
    $1 == "Rss:" { rss[group] += $2; rss["total"] += $2 }
    $1 == "Anonymous:" { anon[group] += $2; anon["total"] += $2 }
    END { for (g in rss) printf "%s\t%d\t%d\n", g, rss[g], anon[g] }' "/proc/$GAME_PID/smaps" >"$1"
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
  [ "$round" = "$rounds" ] && where_memory_lies "$dir.title-maps"
  key space
  wait_steps 600
  standing=$(kib VmHWM)
  key f
  xdotool windowfocus --sync "$GAME_WIN" >/dev/null 2>&1 || true
  # The realm switch first, then a held thrust: an orb leaves every step.
  wait_steps 18
  hold space 300
  chaos=$(kib VmHWM)
  key F11
  wait_steps 180
  full=$(kib VmHWM)
  rss=$(kib VmRSS)
  echo "| $round | $(mib "$title") | $(mib "$standing") | $(mib "$chaos") | $(mib "$full") | $(mib "$rss") |"
  [ "$round" = "$rounds" ] && where_memory_lies "$dir.play-maps"
  quit_game "$dir"
  unset XDG_STATE_HOME
  maps=$dir
done
echo
echo "Where the memory of the last round lies, at the title and at the end (full screen), MiB:"
echo
echo "| mapping | resident at the title | resident at the end | anonymous at the title | anonymous at the end |"
echo "|---|---|---|---|---|"
awk -F'\t' 'FNR == NR { t[$1] = $2; ta[$1] = $3; next }
  { p[$1] = $2; pa[$1] = $3; t[$1] += 0 }
  END { for (g in t) if (g != "total")
          printf "| %s | %.1f | %.1f | %.1f | %.1f |\n", g, t[g] / 1024, p[g] / 1024, ta[g] / 1024, pa[g] / 1024
        printf "| **total** | **%.1f** | **%.1f** | **%.1f** | **%.1f** |\n",
          t["total"] / 1024, p["total"] / 1024, ta["total"] / 1024, pa["total"] / 1024 }' \
  "$maps.title-maps" "$maps.play-maps" | sort -t'|' -k4 -rn
rm -f "$maps.title-maps" "$maps.play-maps"
