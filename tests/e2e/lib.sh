# Shared by the whole-program scripts: a private scratch folder, processes that
# are always stopped on the way out, bounded waits, and reading the game's stdout.
# shellcheck shell=bash
set -euo pipefail

E2E_TMP="$(mktemp -d "${TMPDIR:-/tmp}/pondrith2-e2e.XXXXXX")"
E2E_PIDS=()   # every process we start, stopped in reverse order on exit

e2e_cleanup() {
  local status=$? i
  # A script's own last words (say, letting go of held keys) come first.
  if declare -F e2e_before_cleanup >/dev/null; then e2e_before_cleanup || true; fi
  for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
    kill -KILL "${E2E_PIDS[i]}" 2>/dev/null || true
    wait "${E2E_PIDS[i]}" 2>/dev/null || true
  done
  # A script may keep its folder after a failure, for a look at what went wrong.
  if [ "$status" -ne 0 ] && [ "${E2E_KEEP_ON_FAILURE:-0}" = 1 ]; then
    echo "kept $E2E_TMP" >&2
  else
    rm -rf "$E2E_TMP"
  fi
  exit "$status"
}
trap e2e_cleanup EXIT
trap 'exit 130' INT TERM HUP

# Shown when a check fails: the game's own words are the best clue.
E2E_SHOW=()
fail() {
  echo "FAIL: $*" >&2
  local f
  for f in "${E2E_SHOW[@]}"; do
    [ -f "$f" ] || continue
    echo "--- $f (last 15 lines)" >&2
    tail -n 15 "$f" >&2
  done
  exit 1
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# wait_until SECONDS COMMAND...: poll COMMAND every 50 ms until it succeeds;
# false once the time is up.
wait_until() {
  local limit=$(($(now_ms) + $1 * 1000))
  shift
  until "$@"; do
    [ "$(now_ms)" -lt "$limit" ] || return 1
    sleep 0.05
  done
}

# A copy of the assets, so each run may spoil its own files.
fresh_assets() { # SOURCE DEST
  mkdir -p "$2"
  cp "$1"/*.png "$1"/*.wav "$1"/*.ttf "$2"/
}

# start_game DIR OUT ERR [VAR=VALUE...]: run the game in DIR (it opens its assets by
# bare name) with the given environment, behind the E2E_WRAP command if one is set;
# sets GAME_PID. The ( exec ... ) & form matters: a plain "cmd &" in a script starts
# with SIGINT ignored, and SDL would then never turn Ctrl+C into a quit.
# The game keeps its settings in SDL's folder for its data, which XDG_DATA_HOME
# places: a folder of the run's own (E2E_DATA), so that no run reads or writes the
# settings of the machine's user, nor those another run left (a script may name its
# own with XDG_DATA_HOME=... among the VARs).
E2E_WRAP=()
E2E_DATA="$E2E_TMP/data"
start_game() {
  local dir=$1 out=$2 err=$3
  shift 3
  (cd "$dir" && export XDG_DATA_HOME="$E2E_DATA" && exec env "$@" "${E2E_WRAP[@]}" "$E2E_BINARY" </dev/null >"$out" 2>"$err") &
  GAME_PID=$!
  E2E_PIDS+=("$GAME_PID")
}

# A child that has exited stays a zombie until waited for, so kill -0 is no test.
alive() {
  local state
  state=$(sed -n 's/.*) \(.\).*/\1/p' "/proc/$1/stat" 2>/dev/null) || return 1
  [ -n "$state" ] && [ "$state" != Z ] && [ "$state" != X ]
}
gone() { ! alive "$1"; }

# wait_exit PID SECONDS: sets EXIT_STATUS, or fails when it is still running then.
# (Not in a $(...): only this shell can collect its own children.)
wait_exit() {
  wait_until "$2" gone "$1" || fail "process $1 still running after $2 s"
  EXIT_STATUS=0
  wait "$1" || EXIT_STATUS=$?
  forget_pid "$1"
}

# A collected process is no longer ours: its number may soon name another one.
forget_pid() {
  local kept=() p
  for p in "${E2E_PIDS[@]}"; do [ "$p" = "$1" ] || kept+=("$p"); done
  E2E_PIDS=("${kept[@]}")
}

# Complete lines only: the game may be half-way through writing the last one.
line_count() { # FILE
  local n
  n=$(wc -l <"$1")
  echo "$n"
}
has_lines() { [ "$(line_count "$1")" -ge "$2" ]; }

# The velocity lines of a stdout file; anything else there counts as a stray line.
velocity_pattern='^-?([0-9]+(\.[0-9]*)?|\.[0-9]+)(e[-+][0-9]+)?$'
stray_lines() { # FILE: lines that are not printed velocities
  head -n "$(line_count "$1")" "$1" | grep -Ev "$velocity_pattern" || true
}

# Sum of the velocities on lines FROM..TO (1-based, inclusive), i.e. how far the
# player moved in those frames give or take 0.0006 per frame of friction.
velocity_sum() { # FILE FROM TO
  sed -n "$2,$3p" "$1" | grep -E "$velocity_pattern" | awk '{ s += $1 } END { printf "%.3f\n", s }'
}

# The furthest right those lines ever carried the player: the largest running sum.
velocity_peak() { # FILE FROM TO
  sed -n "$2,$3p" "$1" | grep -E "$velocity_pattern" |
    awk '{ s += $1; if (s > peak) peak = s } END { printf "%.3f\n", peak }'
}

# --- an X server of our own, and optionally openbox on it ----------------------------

# start_x SCREEN [openbox]: starts Xvfb with a SCREEN of WxHxDEPTH, exports DISPLAY, and
# with "openbox" also starts that window manager and waits until it has claimed the
# screen, so that the game's window is managed from the first. Sets XVFB_PID (and
# OPENBOX_PID). Xvfb picks a free display itself and writes its number to the given
# descriptor once it takes connections; another server on this machine can still race
# us for that number, which is the one reason to start it again (said on stderr).
#
# -noreset: an X server whose last client leaves resets itself, and a client that
# connects during the reset loses its connection (Xlib then ends that program with
# status 1, saying so only on stderr). Every xprop or xdotool call here is such a
# client, and so is each game a script runs one after another.
x_display_known() { [ -s "$E2E_TMP/display" ]; }
x_answers() { xprop -root >/dev/null 2>&1; }
x_wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
x_start_once() { # SCREEN WM
  : >"$E2E_TMP/display"
  Xvfb -displayfd 9 -noreset -screen 0 "$1" -nolisten tcp 9>"$E2E_TMP/display" 2>"$E2E_TMP/xvfb.log" &
  XVFB_PID=$!
  E2E_PIDS+=("$XVFB_PID")
  wait_until 20 x_display_known || return 1
  DISPLAY=":$(head -n 1 "$E2E_TMP/display")"
  export DISPLAY
  wait_until 10 x_answers || return 1
  alive "$XVFB_PID" || return 1   # the one answering must be ours
  [ "$2" = openbox ] || return 0
  openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
  OPENBOX_PID=$!
  E2E_PIDS+=("$OPENBOX_PID")
  wait_until 20 x_wm_running && alive "$XVFB_PID" && alive "$OPENBOX_PID"
}
# focus_on WID: true once window WID holds the keyboard focus. openbox is asked to
# activate it; while openbox is still busy with the window, the focus is set directly.
holds_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
focus_on() {
  holds_focus "$1" && return 0
  timeout 5 xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
  holds_focus "$1" && return 0
  timeout 5 xdotool windowfocus --sync "$1" >/dev/null 2>&1 || true
  holds_focus "$1"
}
x_stop() {
  local pid
  for pid in ${OPENBOX_PID:-} ${XVFB_PID:-}; do
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    forget_pid "$pid"
  done
  OPENBOX_PID="" XVFB_PID=""
}
start_x() { # SCREEN [openbox]
  local attempt wm=${2:-none}
  unset WAYLAND_DISPLAY SDL_VIDEODRIVER
  for attempt in 1 2 3; do
    x_start_once "$1" "$wm" && return 0
    echo "X server${2:+ or $2} did not come up (attempt $attempt of 3; another server may have taken the display):" \
      "$(tail -n 3 "$E2E_TMP/xvfb.log" "$E2E_TMP/openbox.log" 2>/dev/null | tr '\n' ' ')" >&2
    x_stop
  done
  fail "no X server${2:+ with $2} after 3 attempts"
}
