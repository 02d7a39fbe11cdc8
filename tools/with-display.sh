#!/usr/bin/env bash
# Runs a command with an X display: the current one, or a private Xvfb started
# for the command and stopped after it. The server must not reset when its
# last client leaves: every test is a process of its own and would find the
# display gone while it resets. VELMORA_SCREEN sets the private screen's size
# (1920x1080 unless told).
set -uo pipefail
source "$(dirname "$0")/require.bash"
require_programs xdpyinfo

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$@"
fi

# Xvfb picks a free display number itself and tells it through a pipe, so
# several runs at once never share (and later lose) one server.
require_programs Xvfb
numfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${VELMORA_SCREEN:-1920x1080}x24" -nolisten tcp -noreset 3>"$numfile" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null; wait $xvfb_pid 2>/dev/null; rm -f "$numfile"' EXIT
for _ in $(seq 1 100); do
  [ -s "$numfile" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "with-display: Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
display=":$(head -n 1 "$numfile")"
for _ in $(seq 1 100); do
  DISPLAY="$display" xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
DISPLAY="$display" "$@"
