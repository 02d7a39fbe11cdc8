# Helpers for the end-to-end checks of the real game under an X display, and
# the one `fail` of every shell check (install, soak, bench/pace.sh too).
# Sourced by the check scripts; not a check itself. Each script names the
# programs it needs with require_programs before it starts.
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/require.bash"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# shots_folder <programs...>: the check takes screenshots (and needs the
# programs named besides): sets shots to the folder they go to,
# VELMORA_E2E_SHOTS when set, else a new one.
shots_folder() {
  require_programs xdotool xwininfo import convert compare "$@"
  shots=${VELMORA_E2E_SHOTS:-$(mktemp -d)}
  mkdir -p "$shots"
}

# work_folder: sets work to a temporary folder of the check's own, which goes
# when the check ends.
work_folder() {
  work=$(mktemp -d)
  trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
}

# private_settings: the check's games keep their settings in a folder of its
# own, GAME_CONFIG (the game's folder "velmora" made in it), under work (see
# work_folder).
private_settings() {
  work_folder
  export GAME_CONFIG="$work/config"
  mkdir -p "$GAME_CONFIG/velmora"
}

# start_game <binary> [args...]: starts the game with a private temporary
# directory; sets GAME_PID, GAME_TMP and GAME_WIN.
start_game() {
  start_game_in "$(mktemp -d)" "$@"
}

# start_game_in <temporary directory> <binary> [args...]: the same with the
# given temporary directory. The settings live in GAME_CONFIG when it is set
# (the game's folder "velmora" in it), else in a private folder that goes with
# the temporary directory, so no check sees another's settings or the player's;
# the recorded runs likewise in GAME_STATE or a private folder. The game writes
# its step log to GAME_STEPS: VELMORA_STEP_LOG when set, else a file beside the
# temporary directory.
start_game_in() {
  GAME_TMP=$1
  GAME_STEPS=${VELMORA_STEP_LOG:-$GAME_TMP.steps}
  local bin=$2
  shift 2
  TMPDIR=$GAME_TMP XDG_CONFIG_HOME=${GAME_CONFIG:-$GAME_TMP/config} XDG_STATE_HOME=${GAME_STATE:-$GAME_TMP/state} \
    VELMORA_STEP_LOG=$GAME_STEPS "$bin" "$@" >"$GAME_TMP.log" 2>&1 &
  GAME_PID=$!
  wait_for_window 200
  sleep 0.5
}

# wait_for_window <tenths>: waits up to that many tenths of a second for the
# window of the game at GAME_PID and sets GAME_WIN; fails, showing the game's
# log, when the game ends or the time runs out first.
wait_for_window() {
  GAME_WIN=""
  for _ in $(seq 1 "$1"); do
    GAME_WIN=$(xdotool search --name '^Velmora$' 2>/dev/null | head -n 1 || true)
    [ -n "$GAME_WIN" ] && break
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$GAME_WIN" ] || game_did_not_start
}

# window_named <title> <tenths>: prints the id of the first window of that
# exact title, waiting up to that many tenths of a second; fails without one.
window_named() {
  local id=""
  for _ in $(seq 1 "$2"); do
    id=$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || fail "no window titled $1"
  echo "$id"
}

# game_did_not_start: ends the check with what tells why the game at GAME_PID
# showed no window: its exit code (or that it still runs, which it then no
# longer does) and all it wrote, Wine's messages included.
game_did_not_start() {
  local status rc=0
  if kill -0 "$GAME_PID" 2>/dev/null; then
    status="was still running without a window"
    kill "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null || true
  else
    wait "$GAME_PID" 2>/dev/null || rc=$?
    status="ended with exit code $rc"
  fi
  echo "the game $status; its output:" >&2
  sed 's/^/  | /' "$GAME_TMP.log" >&2
  fail "no window titled Velmora: the game $status"
}

# game_ends <tenths>: waits up to that many tenths of a second for the game at
# GAME_PID to end; false when it still runs then.
game_ends() {
  for _ in $(seq 1 "$1"); do
    kill -0 "$GAME_PID" 2>/dev/null || return 0
    sleep 0.1
  done
  ! kill -0 "$GAME_PID" 2>/dev/null
}

# window_size: prints "W H" of the game window.
window_size() {
  xwininfo -id "$GAME_WIN" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}'
}

# window_at <"W H"> [<"X Y">]: true when the game window has that size (and
# its drawing area that place on the screen).
window_at() {
  [ "$(window_size)" = "$1" ] && { [ $# -lt 2 ] || [ "$(window_place)" = "$2" ]; }
}

# wait_until <seconds> <command...>: runs the command every tenth of a second
# until it succeeds or the seconds have passed; never fails itself: the
# checks after it say what is not as it should be.
wait_until() {
  local tenths=$(($1 * 10))
  shift
  for _ in $(seq 1 "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  return 0
}

# shot <file>: screenshot of the game window (moved fully on screen first).
shot() {
  xdotool windowmove --sync "$GAME_WIN" 0 0 >/dev/null 2>&1 || true
  sleep 0.2
  import -window "$GAME_WIN" "$1"
}

# ground_change <a> <b>: pixels of the ground that differ clearly between two
# shots: the clouds' slow drift over it stays under the fuzz, a step does not.
ground_change() {
  local changed
  changed=$(compare -metric AE -fuzz 20% -crop 640x150+0+250 "$1" "$2" null: 2>&1 || true)
  echo "${changed%% *}"
}

# walks <key> <label>: holding the key for a second of steps changes the
# ground clearly (a step moves thousands of its pixels, standing a few
# hundred); the shots go to $shots.
walks() {
  local changed
  shot "$shots/before-$2.png"
  hold "$1" 60
  wait_steps 18
  shot "$shots/after-$2.png"
  changed=$(ground_change "$shots/before-$2.png" "$shots/after-$2.png")
  echo "ground pixels changed holding $1 ($2): $changed"
  [ "$changed" -gt 1000 ]
}

# play_by_keys <tenths>: in the started game's window, walks, turns, thrusts,
# changes realms and pauses, stays in Chaos until its drain kills the hero,
# walks in the next attempt, then quits and waits up to that many tenths of a
# second for the game to end.
play_by_keys() {
  key space
  wait_steps 60
  hold w 72
  hold a 24
  key space
  hold c 18
  hold g 18
  key p
  sleep 0.5
  key p
  hold d 30
  key f
  wait_attempt 2
  hold w 48
  key Escape
  game_ends "$1" || fail "the game did not end on Escape"
}

# mean_brightness <file>: average grey level 0..255.
mean_brightness() {
  convert "$1" -colorspace Gray -format '%[fx:int(255*mean)]' info:
}

# point_at <x> <y>: moves the mouse pointer to that place in the game window.
point_at() {
  xdotool mousemove --window "$GAME_WIN" "$1" "$2"
}

# click_at <x> <y>: a click of the left mouse button at that place in the game window.
click_at() {
  point_at "$1" "$2"
  xdotool click 1
}

# key <keysym...>: press and release keys in the focused game window.
key() {
  xdotool windowfocus --sync "$GAME_WIN" >/dev/null 2>&1 || true
  xdotool key "$@"
}

# hold <keysym> <steps>: holds the key down in the focused game window while
# the attempt runs that many steps.
hold() {
  xdotool windowfocus --sync "$GAME_WIN" >/dev/null 2>&1 || true
  xdotool keydown "$1"
  wait_steps "$2"
  xdotool keyup "$1"
}

# steps_run: the steps the game at GAME_STEPS has run by its last line in the
# step log (a line per picture of an attempt: the time in microseconds, the
# steps run, the attempt, the steps left out, so far); 0 before its first.
steps_run() {
  local last=""
  [ -s "$GAME_STEPS" ] && last=$(tail -n 1 "$GAME_STEPS")
  read -r _ last _ <<<"$last" || true
  # A line the game is still writing counts as none yet.
  [[ $last =~ ^[0-9]+$ ]] && echo "$last" || echo 0
}

# attempt_run: the attempt the game at GAME_STEPS is in by its step log; 0
# before its first line.
attempt_run() {
  local last=""
  [ -s "$GAME_STEPS" ] && last=$(tail -n 1 "$GAME_STEPS")
  read -r _ _ last _ <<<"$last" || true
  [[ $last =~ ^[0-9]+$ ]] && echo "$last" || echo 0
}

# How long wait_steps waits before it fails the check: the checks wait for a
# few seconds of steps at most, which a busy machine, or Wine, may run several
# times slower than 60 a second.
STEP_WAIT_SECONDS=60

# wait_steps <n>: waits until the game's step log shows n more steps than it
# does now. Only an attempt's steps are logged (not the title's or the
# pause's): on the title it waits for the attempt's first n. Fails the check
# when the game ends first or the steps do not come within STEP_WAIT_SECONDS.
wait_steps() {
  local from now
  from=$(steps_run)
  now=$from
  local deadline=$((SECONDS + STEP_WAIT_SECONDS))
  while [ "$now" -lt $((from + $1)) ]; do
    if ! kill -0 "$GAME_PID" 2>/dev/null; then
      echo "the game's output:" >&2
      sed 's/^/  | /' "$GAME_TMP.log" >&2
      fail "the game ended after $((now - from)) of the $1 steps waited for"
    fi
    [ "$SECONDS" -lt "$deadline" ] || fail "only $((now - from)) of $1 steps ran in ${STEP_WAIT_SECONDS} s"
    sleep 0.02
    now=$(steps_run)
  done
}

# wait_attempt <n>: waits until the game's step log shows attempt n (the
# heroes before it dead); fails the check as wait_steps does.
wait_attempt() {
  local deadline=$((SECONDS + STEP_WAIT_SECONDS))
  while [ "$(attempt_run)" -lt "$1" ]; do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended in attempt $(attempt_run), before attempt $1"
    [ "$SECONDS" -lt "$deadline" ] || fail "attempt $1 did not begin within ${STEP_WAIT_SECONDS} s"
    sleep 0.05
  done
}

# wait_for_step <n>: waits until the game's step log shows n steps of the run
# in all; fails the check when it is past them already (a replay's still
# stretch it was to be shot in is gone) or as wait_steps does.
wait_for_step() {
  local now
  now=$(steps_run)
  [ "$now" -le "$1" ] || fail "the game is at step $now, past step $1 already"
  wait_steps $(($1 - now))
}

# script_replay <game> <file>: writes into the file the replay of the steps
# the script on the standard input gives (lines of "<steps> <held
# actions...>", as tools/scriptreplay/main.cpp says), made by the game's own
# recorder in velmora-script-replay beside the game, so it fits this build;
# like a game, it runs with folders of its own.
script_replay() {
  local tool own rc=0
  tool=$(dirname "$1")/velmora-script-replay
  [ -x "$tool" ] || fail "$tool is not built: cmake --build builds it with the game"
  own=$(mktemp -d)
  TMPDIR=$own XDG_CONFIG_HOME=$own/config XDG_STATE_HOME=$own/state "$tool" "$2" || rc=$?
  rm -rf "$own"
  [ "$rc" -eq 0 ] || fail "no replay made from the script for $2"
}

# replay_shown <tenths>: waits up to that many tenths of a second for the game
# at GAME_PID, showing a replay in its window, to end by itself; fails unless
# it ends with exit code 0, every digest matched and no music file left.
replay_shown() {
  local rc=0
  game_ends "$1" || { kill "$GAME_PID"; fail "the replay did not end by itself"; }
  wait "$GAME_PID" || rc=$?
  grep -Eq '^replay .*: [0-9]+ steps, [1-9][0-9]* checkpoints matched$' "$GAME_TMP.log" && [ "$rc" -eq 0 ] ||
    { cat "$GAME_TMP.log" >&2; fail "the replay in the window ended with exit code $rc, not every digest matched"; }
  [ -z "$(music_files "$GAME_TMP")" ] || fail "temporary music files left behind"
  grep -E '^replay ' "$GAME_TMP.log"
  remove_game_files
}

# replay_on_display <game> <shim> <replay> <hz> <draw ms> <step log>: shows the
# replay to its end on a simulated display of that rate (the shim's), the
# draw calls filling nothing, as a graphics card would take them, the card's
# work that long at each swap; the game's step log goes to the file.
replay_on_display() {
  export LD_PRELOAD=$2 VELMORA_VBLANK_HZ=$4 VELMORA_DRAW_MS=$5 VELMORA_STEP_LOG=$6 VELMORA_SKIP_DRAWS=1
  start_game "$1" --replay "$3"
  unset LD_PRELOAD VELMORA_VBLANK_HZ VELMORA_DRAW_MS VELMORA_STEP_LOG VELMORA_SKIP_DRAWS
  replay_shown 600 >/dev/null
}

# music_files <folder>: the game's temporary copies of its music there, by
# name, which both systems give them.
music_files() {
  find "$1" -maxdepth 1 -iname 'MIR*.TMP' | sort
}

# holds_a_track <file> <generated folder>: the file holds the exact bytes of
# one of the tracks the build composed.
holds_a_track() {
  cmp -s "$1" "$2/title_theme.ogg" || cmp -s "$1" "$2/attempt_theme.ogg"
}

# music_copies <folder> <generated folder>: fails unless the folder holds the
# running game's two music files, one with each track's exact bytes; sets
# MUSIC_COPIES to them.
music_copies() {
  local f
  mapfile -t MUSIC_COPIES < <(music_files "$1")
  [ "${#MUSIC_COPIES[@]}" -eq 2 ] || fail "expected 2 temporary music files in $1, found ${#MUSIC_COPIES[@]}"
  for f in "${MUSIC_COPIES[@]}"; do
    holds_a_track "$f" "$2" || fail "$f does not hold a track's exact bytes"
  done
  ! cmp -s "${MUSIC_COPIES[0]}" "${MUSIC_COPIES[1]}" || fail "both files hold the same track"
}

# rms <wav> <from seconds> <length> [channel]: the RMS amplitude of that
# stretch of a recording of the game's sound, of one channel when named.
rms() {
  local wav=$1 from=$2 length=$3 channel=()
  [ $# -lt 4 ] || channel=(remix "$4")
  sox "$wav" -n "${channel[@]}" trim "$from" "$length" stat 2>&1 | awk '/RMS +amplitude/ {print $3}'
}

# audible <amplitude...>: true when every RMS amplitude is above what the
# recording of silence reaches.
audible() {
  local amplitude
  for amplitude in "$@"; do
    awk -v r="$amplitude" 'BEGIN { exit !(r > 0.01) }' || return 1
  done
}

# sound_check: the check records the game's sound (sox and bc measure it):
# sets work (see work_folder) and records into it (see record_sound).
sound_check() {
  require_programs xdotool xwininfo sox bc
  work_folder
  record_sound "$work"
}

# record_sound <folder> [<Windows game>]: from the next start on, OpenAL
# Soft's wave output records all the game plays into <folder>/played.wav,
# named in WAV, as the configuration SOUND_CONF says. The Linux game reads the
# configuration ALSOFT_CONF names, and the null output the checks run with
# (ALSOFT_DRIVERS) is lifted; the Windows game reads alsoft.ini beside it,
# written with Windows line ends and the file's Windows name (wine_path of
# tools/windows/wine.bash).
record_sound() {
  WAV=$1/played.wav
  local file=$WAV end=""
  if [ $# -eq 1 ]; then
    unset ALSOFT_DRIVERS
    export ALSOFT_CONF=$1/alsoft.conf
    SOUND_CONF=$ALSOFT_CONF
  else
    SOUND_CONF=$(dirname "$2")/alsoft.ini
    file=$(wine_path "$WAV" | tr '\\' /)
    end=$'\r'
  fi
  printf '[general]%s\ndrivers = wave%s\n[wave]%s\nfile = %s%s\n' "$end" "$end" "$end" "$file" "$end" >"$SOUND_CONF"
}

# key_marked <wav> <marks file> <keysym>: notes how many bytes the recording
# has reached, then presses the key; the recording grows at the pace of real
# time, so the note tells where in it the key went down.
key_marked() {
  xdotool windowfocus --sync "$GAME_WIN" >/dev/null 2>&1 || true
  echo "$3 $(stat -c %s "$1")" >>"$2"
  xdotool key "$3"
}

# mark_seconds <wav> <bytes>: the time in the finished recording (stereo
# 32-bit float) at which it had that many bytes.
mark_seconds() {
  local frames rate size
  frames=$(sox --i -s "$1" 2>/dev/null)
  rate=$(sox --i -r "$1" 2>/dev/null)
  size=$(stat -c %s "$1")
  echo "($2 - ($size - $frames * 8)) / 8 / $rate" | bc -l
}

# onset_ms <wav> <seconds>: how many milliseconds after that time a bright new
# sound starts: the first 5 ms whose sound above 2 kHz is twice as loud as the
# loudest 5 ms of the half second before, and clearly audible; "none" within
# 400 ms.
onset_ms() {
  local from
  from=$(echo "$2 - 0.5" | bc -l)
  sox "$1" -t dat - trim "$from" 0.9 remix 1,2 highpass 2000 2>/dev/null | awk '
    /^;/ && /Sample Rate/ { rate = $4; window = int(rate / 200) }
    /^;/ { next }
    found { next }
    { sum += $2 * $2; if (++n < window) next
      rms = sqrt(sum / n); t = (k++) * window / rate; sum = 0; n = 0
      if (t < 0.5) { if (rms > base) base = rms; next }
      if (rms > 2 * base && rms > 0.008) { printf "%d\n", (t - 0.5) * 1000; found = 1 } }
    END { if (!found) print "none" }'
}

# peak <wav>: the largest absolute sample of the recording.
peak() {
  sox "$1" -n stat 2>&1 | awk '/Maximum amplitude/ {max = $3} /Minimum amplitude/ {min = -$3} END {print (max > min ? max : min)}'
}

# step_rates <step log>: over a game's VELMORA_STEP_LOG (a line per picture:
# the time in microseconds, the steps run, the attempt, the steps left out, so
# far) from 2 s after its first line on, "steps/s pictures/s left-out/s early":
# the steps run, pictures drawn and steps left out a second, and how many
# pictures left steps out after fewer than the cap of 5 steps.
step_rates() {
  awk 'NR == 1 { t0 = $1 }
       NR > 1 && $4 > dprev && $2 - sprev != 5 { early++ }
       { sprev = $2; dprev = $4 }
       $1 >= t0 + 2000000 { if (!start) { start = $1; s0 = $2; d0 = $4; n = 0 } end = $1; s1 = $2; d1 = $4; n++ }
       END { if (end <= start) { print "0 0 0 0"; exit }
             printf "%.2f %.2f %.2f %d\n", (s1 - s0) * 1e6 / (end - start), (n - 1) * 1e6 / (end - start),
               (d1 - d0) * 1e6 / (end - start), early }' "$1"
}

# pause_title_pixels <file>: pixels of the pause panel's title, "Paused", in
# the dialogue text's yellow, in a shot of the game window.
pause_title_pixels() {
  convert "$1" -crop 120x30+130+112 +repage -fill black +opaque '#FFFF00' \
    -fill white -opaque '#FFFF00' -format '%[fx:int(w*h*mean+0.5)]' info:
}

# shows_pause_panel <file>: true when the shot shows the pause panel's title.
shows_pause_panel() {
  [ "$(pause_title_pixels "$1")" -gt 30 ]
}

# game_paused: true when the game window shows the pause panel now.
game_paused() {
  local file status=0
  file=$(mktemp --suffix=.png)
  shot "$file"
  shows_pause_panel "$file" || status=1
  rm -f "$file"
  return "$status"
}

# shown_evenness <step log>: from 2 s after the log's first line on, "pictures/s
# mean sd": the pictures a second, and the mean and standard deviation of how
# far the game time shown (the fifth column, in steps) moves on from one
# picture to the next.
shown_evenness() {
  awk 'NR == 1 { t0 = $1 }
       $1 >= t0 + 2000000 { if (n++) { d = $5 - last; sum += d; sq += d * d } else start = $1; last = $5; end = $1 }
       END { if (n < 3 || end <= start) { print "0 0 0"; exit }
             m = sum / (n - 1); v = sq / (n - 1) - m * m
             printf "%.2f %.4f %.4f\n", (n - 1) * 1e6 / (end - start), m, sqrt(v > 0 ? v : 0) }' "$1"
}

# colour_pixels <file> <colour>: pixels of exactly that colour around the life
# triangle.
colour_pixels() {
  convert "$1" -crop 50x50+314+288 +repage -fill black +opaque "$2" -fill white -opaque "$2" \
    -format '%[fx:int(w*h*mean+0.5)]' info:
}

# quit_game [folder]: Escape (a second one when the first only left the title
# screen), then the exit code must be 0 and no music file left in the folder
# (the game's temporary directory unless named; Windows keeps its own).
quit_game() {
  local folder=${1:-$GAME_TMP} rc=0
  for _ in 1 2; do
    key Escape
    # Ten seconds each: the game under Wine takes longer to close.
    game_ends 100 && break
  done
  if kill -0 "$GAME_PID" 2>/dev/null; then
    kill "$GAME_PID"
    fail "the game did not quit on Escape"
  fi
  wait "$GAME_PID" || rc=$?
  [ "$rc" -eq 0 ] || { cat "$GAME_TMP.log" >&2; fail "exit code $rc"; }
  local left
  left=$(music_files "$folder" | wc -l)
  [ "$left" -eq 0 ] || fail "$left temporary music files left behind"
  remove_game_files
}

# remove_game_files: the temporary directory of the game that was at
# GAME_PID, and its output and step log beside it.
remove_game_files() {
  rm -rf "$GAME_TMP" "$GAME_TMP.log" "$GAME_TMP.steps"
}

# window_place: "X Y" of the game window's drawing area on the screen.
window_place() {
  xwininfo -id "$GAME_WIN" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}'
}

# colour <file> <x> <y>: "R,G,B" of one pixel.
colour() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)],%[fx:int(255*p{$2,$3}.g+0.5)],%[fx:int(255*p{$2,$3}.b+0.5)]" info:
}

# life_colours <file> <scale> <left> <top>: the red, green and blue parts of the
# life triangle (inside points of the 640 x 400 picture) at that scale and offset.
life_colours() {
  local file=$1 scale=$2 left=$3 top=$4 out=""
  for point in "335 311" "343 311" "339 321"; do
    read -r x y <<<"$point"
    out+="$(colour "$file" "$(awk -v v="$x" -v s="$scale" -v o="$left" 'BEGIN {print int(o + v * s)}')" \
      "$(awk -v v="$y" -v s="$scale" -v o="$top" 'BEGIN {print int(o + v * s)}')") "
  done
  echo "${out% }"
}

# full_screen_round_trip <label> <shots dir>: in a started attempt on a 1920 x
# 1080 screen, F11 covers the screen with the picture scaled 2.7 times between
# black bars, and Alt+Enter brings the window back at its size and place.
full_screen_round_trip() {
  local label=$1 dir=$2 before windowed colours size place bars
  key space
  wait_steps 90
  before=$(window_place)
  windowed=$(window_size)
  echo "$label: window $windowed at $before"
  import -window "$GAME_WIN" "$dir/$label-window.png"
  colours=$(life_colours "$dir/$label-window.png" 1 0 0)
  echo "life triangle in the window: $colours"
  [ "$colours" = "255,0,0 0,255,0 0,0,255" ] || fail "no life triangle in the window: $colours"

  key F11
  wait_until 10 window_at "1920 1080" "0 0"
  # Pictures drawn at the new size.
  wait_steps 30
  size=$(window_size)
  place=$(window_place)
  echo "$label: full screen $size at $place"
  [ "$size" = "1920 1080" ] || fail "full screen window is $size"
  [ "$place" = "0 0" ] || fail "full screen window is at $place"
  import -window root "$dir/$label-full.png"
  # 640 x 400 at 2.7 times is 1728 x 1080: bars of 96 at each side.
  bars="$(colour "$dir/$label-full.png" 10 540) $(colour "$dir/$label-full.png" 95 200) $(colour "$dir/$label-full.png" 1824 900) $(colour "$dir/$label-full.png" 1910 10)"
  echo "bars: $bars"
  [ "$bars" = "0,0,0 0,0,0 0,0,0 0,0,0" ] || fail "the bars are not black: $bars"
  colours=$(life_colours "$dir/$label-full.png" 2.7 96 0)
  echo "life triangle at full screen: $colours"
  [ "$colours" = "255,0,0 0,255,0 0,0,255" ] || fail "the life triangle is not where the scaling puts it: $colours"

  key alt+Return
  wait_until 10 window_at "$windowed" "$before"
  echo "$label: back to $(window_size) at $(window_place)"
  [ "$(window_size)" = "$windowed" ] || fail "the window came back as $(window_size)"
  [ "$(window_place)" = "$before" ] || fail "the window came back at $(window_place), not $before"
}
