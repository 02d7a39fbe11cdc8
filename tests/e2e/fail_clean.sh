#!/usr/bin/env bash
# The game on machines that cannot show it, and a game that crashes or loses
# its display: each ends with a message of ours or the usual signal status, and
# leaves no temporary music file behind.
set -euo pipefail
bin=$1
here=$(dirname "$0")
source "$here/lib.bash"
require_programs Xvfb xdpyinfo xdotool timeout
ulimit -c 0

# run_to_end <expected status> <expected message> <env...>: runs the game to its
# end with a fresh temporary directory and the given environment changes.
run_to_end() {
  local want=$1 message=$2
  shift 2
  local tmp rc=0
  tmp=$(mktemp -d)
  env "$@" TMPDIR="$tmp" timeout 60 "$bin" >"$tmp.out" 2>"$tmp.err" || rc=$?
  [ "$rc" -eq "$want" ] || { cat "$tmp.err" >&2; fail "exit status $rc, expected $want ($*)"; }
  grep -qF "$message" "$tmp.err" || { cat "$tmp.err" >&2; fail "no message \"$message\" ($*)"; }
  local left
  left=$(find "$tmp" -mindepth 1 | wc -l)
  [ "$left" -eq 0 ] || fail "$left files left in the temporary directory ($*)"
  rm -rf "$tmp" "$tmp.out" "$tmp.err"
  echo "exit $rc, \"$message\", nothing left ($*)"
}

# private_xvfb <Xvfb options...>: starts an X server of our own; sets XVFB_PID
# and XVFB_DISPLAY.
private_xvfb() {
  local numfile
  numfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset "$@" 3>"$numfile" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 1 100); do
    [ -s "$numfile" ] && break
    sleep 0.1
  done
  XVFB_DISPLAY=":$(head -n 1 "$numfile")"
  rm -f "$numfile"
  for _ in $(seq 1 100); do
    DISPLAY="$XVFB_DISPLAY" xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  fail "private Xvfb $* did not start"
}

# No display at all, and a display that is not there.
run_to_end 1 "DISPLAY is not set" -u DISPLAY
unused=$(for n in $(seq 900 999); do [ -e "/tmp/.X$n-lock" ] || { echo ":$n"; break; }; done)
run_to_end 1 "Cannot open the X display \"$unused\"" DISPLAY="$unused"

# An X server without OpenGL.
private_xvfb -extension GLX
run_to_end 255 "offers no OpenGL" DISPLAY="$XVFB_DISPLAY"
kill "$XVFB_PID"; wait "$XVFB_PID" 2>/dev/null || true

# OpenGL without the shader extensions the game draws with.
run_to_end 255 "no shader support" \
  MESA_EXTENSION_OVERRIDE="-GL_ARB_shading_language_100 -GL_ARB_shader_objects -GL_ARB_vertex_shader -GL_ARB_fragment_shader"

# A running game that crashes dies of its signal with nothing left.
for sig in ABRT SEGV; do
  start_game "$bin"
  kill -"$sig" "$GAME_PID"
  rc=0
  wait "$GAME_PID" || rc=$?
  want=$((128 + $(kill -l "$sig")))
  [ "$rc" -eq "$want" ] || fail "SIG$sig: exit status $rc, expected $want"
  left=$(find "$GAME_TMP" -mindepth 1 | wc -l)
  [ "$left" -eq 0 ] || fail "SIG$sig: $left files left"
  remove_game_files
  echo "SIG$sig: status $rc, nothing left"
done

# The X server goes away under a running game.
private_xvfb
DISPLAY="$XVFB_DISPLAY" start_game "$bin"
kill "$XVFB_PID"; wait "$XVFB_PID" 2>/dev/null || true
rc=0
game_ends 100 || true
wait "$GAME_PID" || rc=$?
[ "$rc" -ne 0 ] || fail "the game reported success after losing its display"
left=$(find "$GAME_TMP" -mindepth 1 | wc -l)
[ "$left" -eq 0 ] || fail "lost display: $left files left"
remove_game_files
echo "lost display: status $rc, nothing left"
