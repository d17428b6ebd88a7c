#!/usr/bin/env bash
# The real game in a real X window: Xvfb, openbox as window manager, xdotool for
# keys and mouse, screenshots of the window read back pixel by pixel.
# usage: window.sh BINARY ASSETS E2ETOOL CASE
#   CASE: window | move | shoot | rally | escape | wm-close | sigint
set -euo pipefail
E2E_BINARY=$(realpath "$1")
ASSETS=$(realpath "$2")
TOOL=$(realpath "$3")
CASE=$4
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

for cmd in Xvfb openbox xdotool xwininfo xprop import; do
  command -v "$cmd" >/dev/null || fail "$cmd is not installed (tools/packages.sh lists it)"
done

dir="$E2E_TMP/run"
out="$E2E_TMP/stdout"
err="$E2E_TMP/stderr"
E2E_SHOW=("$out" "$err" "$E2E_TMP/xvfb.log" "$E2E_TMP/openbox.log")
fresh_assets "$ASSETS" "$dir"
back="$dir/back.png"   # what the window shows where nothing else is drawn

# --- the X server, its window manager and the game -------------------------------

# Xvfb picks a free display itself and writes its number to the given descriptor.
# Other servers on this machine can still race us for a number, so a server that
# does not answer, or a window manager that cannot reach it, earns another try.
display_known() { [ -s "$E2E_TMP/display" ]; }
answers() { xprop -root >/dev/null 2>&1; }
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
start_x() {
  : >"$E2E_TMP/display"
  Xvfb -displayfd 9 -screen 0 1600x1200x24 -nolisten tcp 9>"$E2E_TMP/display" 2>"$E2E_TMP/xvfb.log" &
  XVFB_PID=$!
  E2E_PIDS+=("$XVFB_PID")
  wait_until 20 display_known || return 1
  export DISPLAY=":$(head -n 1 "$E2E_TMP/display")"
  wait_until 10 answers || return 1
  alive "$XVFB_PID" || return 1   # the one answering must be ours
  openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
  OPENBOX_PID=$!
  E2E_PIDS+=("$OPENBOX_PID")
  wait_until 20 wm_running && alive "$XVFB_PID" && alive "$OPENBOX_PID"
}
stop_x() {
  local pid
  for pid in ${OPENBOX_PID:-} "$XVFB_PID"; do
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    forget_pid "$pid"
  done
  OPENBOX_PID=""
}
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
for attempt in 1 2 3; do
  start_x && break
  echo "X server or openbox did not come up (attempt $attempt): $(tail -n 3 "$E2E_TMP/xvfb.log" "$E2E_TMP/openbox.log" 2>/dev/null)" >&2
  stop_x
  [ "$attempt" -lt 3 ] || fail "no X server with a window manager after 3 attempts"
done

# No sound card here: the dummy sound driver keeps stdout to the velocity lines.
start_game "$dir" "$out" "$err" DISPLAY="$DISPLAY" SDL_AUDIODRIVER=dummy
find_window() {
  alive "$GAME_PID" || fail "the game ended before its window appeared"
  WID=$(xdotool search --name '^Pondrith 2$' 2>/dev/null | head -n 1) && [ -n "$WID" ]
}
wait_until 30 find_window || fail "no window titled 'Pondrith 2' appeared"
wait_until 30 has_lines "$out" 3 || fail "the game does not run its frames"
# A window found by name may not be managed yet; ask until it holds the focus. On a
# busy machine openbox can take many seconds over that, hence the generous bound.
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$WID" ]; }
focused() {
  alive "$GAME_PID" || return 1
  # Under load SDL has been seen to replace the first window it named by another of
  # the same name: aim at the one shown now.
  local shown
  shown=$(xdotool search --onlyvisible --name '^Pondrith 2$' 2>/dev/null | tail -n 1) || true
  [ -n "$shown" ] && WID=$shown
  has_focus && return 0
  timeout 5 xdotool windowactivate --sync "$WID" >/dev/null 2>&1 || true
  has_focus && return 0
  # The window manager may still be busy with it: set the input focus directly.
  timeout 5 xdotool windowfocus --sync "$WID" >/dev/null 2>&1 || true
  has_focus
}
wait_until 90 focused ||
  fail "openbox would not give the game the focus (game running: $(alive "$GAME_PID" && echo yes || echo no)): window $WID, focus on $(xdotool getwindowfocus 2>&1)," \
    "active $(xdotool getactivewindow 2>&1), all named: $(xdotool search --name 'Pondrith' 2>&1 | tr '\n' ' ')"

# --- screenshots -----------------------------------------------------------------

SHOT="$E2E_TMP/shot.png"
shots=0
# shoot_window: SHOT holds the window now; LINES_BEFORE/LINES_AFTER bracket the
# frames it can show.
shoot_window() {
  LINES_BEFORE=$(line_count "$out")
  import -silent -window "$WID" "png:$SHOT" 2>/dev/null || return 1
  LINES_AFTER=$(line_count "$out")
  shots=$((shots + 1))
}
ask() { "$TOOL" "$@"; }

# Where the player stands in SHOT: the sprite cut from the first screenshot, looked
# for along the player's row. Prints "X Y SCORE"; non-zero when it cannot be seen.
PLAYER_TEMPLATE="$E2E_TMP/player-at-start.png"
locate_player() {
  ask findsprite "$PLAYER_TEMPLATE" "$back" 400 400 50 50 "$SHOT" 0 380 1000 90 2>/dev/null
}

# Key and button states go back to up on the way out, before the X server stops.
e2e_before_cleanup() {
  [ -n "${WID:-}" ] || return 0
  xdotool keyup d a Shift_L Escape >/dev/null 2>&1 || true
  xdotool mouseup 1 >/dev/null 2>&1 || true
}

# Some velocity printed after line N passes the awk test on v.
printed_after() { # N TEST
  tail -n +"$(($1 + 1))" "$out" | head -n -1 | awk "{ v = \$1 + 0 } $2 { found = 1; exit } END { exit !found }"
}
# The cap holds the speed at 0.4; friction comes after the move, so a held key
# prints 0.4 - 0.0006 = 0.3994 frame after frame.
never_above_cap() {
  awk '{ v = $1 + 0 } v > 0.4 || v < -0.4 { print "velocity " $1 " on line " NR " is beyond the cap"; bad = 1; exit } END { exit bad }' "$out" || fail "speed cap broken"
}

pointer_to() { xdotool mousemove --window "$WID" "$1" "$2"; }

case "$CASE" in
window)
  read -r _ w h < <(xwininfo -id "$WID" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print "x", w, h }')
  [ "$w" = 1000 ] && [ "$h" = 1000 ] || fail "window is ${w}x${h}, expected 1000x1000"
  [ "$(xdotool getwindowname "$WID")" = "Pondrith 2" ] || fail "window title is not 'Pondrith 2'"

  # A health bar is one solid block from its corner, 50 high and as wide as the health
  # it shows: full at the start, less once flies reach the player or the pool, which
  # they can do before a busy machine has shown the window.
  bar_ok() { # "X0 Y0 X1 Y1 COUNT" LEFT FULL_WIDTH
    local x y x1 y1 n
    read -r x y x1 y1 n <<<"$1"
    [ "$x" = "$2" ] && [ "$y" = 10 ] && [ "${y1:-}" = 59 ] && [ "$x1" -lt "$(($2 + $3))" ] &&
      [ "$n" = "$(((x1 - x + 1) * 50))" ]
  }
  # The HUD as drawn on the real screen. Polled, so a frame caught mid-change or a
  # fly passing over a bar only costs another screenshot.
  hud_ok() {
    shoot_window || return 1
    [ "$(ask size "$SHOT")" = "1000 1000" ] || { why="screenshot is $(ask size "$SHOT")"; return 1; }
    red=$(ask colourbox "$SHOT" 100 0 200 80 255 50 50)
    bar_ok "$red" 130 10 || { why="red bar box/count: $red"; return 1; }
    green=$(ask colourbox "$SHOT" 300 0 300 80 50 255 50)
    bar_ok "$green" 400 100 || { why="green bar box/count: $green"; return 1; }
    local box
    for box in "5 10 100 50" "200 10 150 50" "550 10 100 50" "650 10 100 50" "10 970 250 12"; do
      # shellcheck disable=SC2086
      [ "$(ask colourbox "$back" $box 255 255 255)" = none ] || fail "the background itself has white in $box"
      # shellcheck disable=SC2086
      read -r _ _ _ _ n < <(ask colourbox "$SHOT" $box 255 255 255)
      [ "${n:-0}" -ge 20 ] || { why="caption box $box has ${n:-no} white pixels"; return 1; }
    done
    # The background picture shows everywhere nothing else is drawn: most of the window.
    same=$(ask samecount "$SHOT" "$back" 0 0 1000 1000 2)
    [ "$same" -ge 900000 ] || { why="only $same pixels match back.png"; return 1; }
  }
  why=""
  wait_until 20 hud_ok || fail "HUD not as drawn: $why"
  echo "window 'Pondrith 2' ${w}x${h}; HUD bars, captions and background on screen (after $shots screenshot(s))"
  ;;

move | rally)
  pointer_to 990 425   # on the player's row, far right: the aim stays put while it moves
  shoot_window || fail "no screenshot"
  cp "$SHOT" "$PLAYER_TEMPLATE"
  start_lines=$LINES_AFTER
  pos=$(locate_player) || fail "player not found at the start"
  read -r x0 y0 _ <<<"$pos"
  [ "$x0" -ge 399 ] && [ "$x0" -le 401 ] && [ "$y0" -ge 399 ] && [ "$y0" -le 401 ] ||
    fail "player at ($x0,$y0) at the start, expected (400,400)"

  # The sprite in a fresh screenshot: PX, PY. It can never be further right than the
  # printed velocities ever carried it (a frame moves by the capped velocity, which
  # is printed less 0.0006 of friction); it can be behind them, since flies arrive
  # and a dead player keeps its velocity but stands still.
  seen_player() {
    shoot_window || return 1
    pos=$(locate_player) || return 1   # hidden under a fly, or the dead sprite
    read -r PX PY _ <<<"$pos"
    local most
    most=$(velocity_peak "$out" "$start_lines" "$LINES_AFTER")
    awk -v x="$PX" -v x0="$x0" -v most="$most" -v n="$((LINES_AFTER - start_lines))" \
      'BEGIN { exit !(x - x0 <= most + 0.0006 * n + 3) }' ||
      fail "player drawn at x=$PX, further than the printed velocities allow (at most $most px from $x0)"
    [ "$PY" -ge "$((y0 - 1))" ] && [ "$PY" -le "$((y0 + 1))" ] || fail "player left its row: y $y0 -> $PY"
  }
  player_right_of() { seen_player && [ "$PX" -ge "$1" ]; }
  player_left_of() { seen_player && [ "$PX" -le "$1" ]; }

  xdotool keydown d
  wait_until 30 printed_after "$start_lines" 'v >= 0.399' || fail "velocity never reached 0.4 with D held"
  wait_until 60 player_right_of "$((x0 + 30))" || fail "the player was not seen 30 px right of its start"
  x1=$PX

  if [ "$CASE" = move ]; then
    xdotool keyup d keydown a
    turn_lines=$(line_count "$out")
    wait_until 30 printed_after "$turn_lines" 'v < 0' || fail "velocity never turned negative with A held"
    wait_until 30 printed_after "$turn_lines" 'v <= -0.399' || fail "velocity never reached -0.4 with A held"
    wait_until 60 seen_player || fail "player not found after turning"
    x2=$PX
    wait_until 60 player_left_of "$((x2 - 15))" || fail "the player was not seen moving left from x=$x2"
    xdotool keyup a
    never_above_cap
    echo "D: velocity up to 0.4, player seen at $x0 then $x1; A: velocity down to -0.4, player seen at $x2 then $PX"
  else
    # The marker left at the start corner shows whole once the player is away.
    old_marker_whole() {
      shoot_window && [ "$(ask colourbox "$SHOT" 0 70 1000 890 0 50 255)" = "400 400 419 419 400" ]
    }
    wait_until 30 old_marker_whole || fail "the rally marker at the start corner never showed whole"
    wait_until 30 seen_player || fail "player not found before Shift"
    before=$PX
    # Shift puts the marker under the player: the one at the start corner vanishes.
    old_marker_gone() { shoot_window && [ "$(ask colourbox "$SHOT" 390 390 40 40 0 50 255)" = none ]; }
    xdotool keydown Shift_L
    wait_until 30 old_marker_gone || fail "the marker stayed at the start corner with Left Shift held"
    xdotool keyup Shift_L
    wait_until 30 seen_player || fail "player not found after Shift"
    after=$PX
    # Still moving right: once the player is on, the new marker shows whole.
    new_marker() {
      shoot_window || return 1
      read -r mx my mx1 my1 mn < <(ask colourbox "$SHOT" 0 70 1000 890 0 50 255)
      [ "${mn:-0}" = 400 ] && [ "$((mx1 - mx))" = 19 ] && [ "$((my1 - my))" = 19 ]
    }
    wait_until 60 new_marker || fail "no single whole 20x20 marker showed after Shift"
    [ "$mx" -ge "$((before - 1))" ] && [ "$mx" -le "$((after + 1))" ] ||
      fail "marker at x=$mx, but the player's corner was between $before and $after while Shift was down"
    [ "$my" -ge 399 ] && [ "$my" -le 401 ] || fail "marker at y=$my, the player's row is 400"
    xdotool keyup d
    echo "rally: marker whole at the start corner once the player left; Shift moved it to ($mx,$my), where the player stood ($before..$after)"
  fi
  ;;

shoot)
  pointer_to 950 425   # right of the player, on the row of its centre
  wait_until 10 has_lines "$out" 10 || fail "frames stopped"
  # Between the player's right edge and the pointer. Flies from the right edge come
  # this way too, on their way to the player, so a screenshot only counts as showing
  # bullets when all that differs from the background lies on the bullets' line
  # (rows 415..440) and is no taller than a bullet; any fly there breaks one of the two.
  corridor=(460 405 480 40)
  corridor_diff() {
    shoot_window || return 1
    # shellcheck disable=SC2086
    read -r bx by bx1 by1 bn < <(ask diffbox "$SHOT" "$back" "${corridor[@]}" 24)
  }
  corridor_empty() { corridor_diff && [ "$bx" = none ]; }
  bullets_on_line() {
    corridor_diff && [ "$bx" != none ] &&
      [ "$((by1 - by))" -le 14 ] && [ "$by" -ge 415 ] && [ "$by1" -le 440 ]
  }
  # A fly can cross the line or eat the bullet mid-way: then the shot is tried again.
  shot_seen() {
    wait_until 20 corridor_empty || { why="the corridor never cleared (last seen: $bx $by $bx1 $by1)"; return 1; }
    xdotool mousedown 1
    if ! wait_until 15 bullets_on_line; then
      xdotool mouseup 1
      why="no bullet appeared on the line between the player and the pointer"
      return 1
    fi
    xdotool mouseup 1
    first=("$bx" "$by" "$bx1" "$by1")
    further() { bullets_on_line && [ "$bx1" -ge "$((first[2] + 8))" ]; }
    wait_until 15 further || { why="the bullet did not move toward the pointer (right edge stayed near ${first[2]})"; return 1; }
  }
  why=""
  for attempt in 1 2 3; do
    shot_seen && break
    echo "shot attempt $attempt: $why" >&2
    [ "$attempt" -lt 3 ] || fail "$why"
  done
  [ "$bx1" -lt 950 ] || fail "the bullet passed the pointer"
  echo "shot: bullet seen at x ${first[0]}..${first[2]}, later ..$bx1 (y ${by}..${by1}), heading for the pointer at 950"
  ;;

escape)
  # A key goes to whoever holds the focus when it is pressed, and openbox may still
  # move it on a busy machine: then the focus is taken back and the key pressed again.
  escape_ends_it() {
    gone "$GAME_PID" && return 0
    if focused; then xdotool keydown Escape; fi
    wait_until 5 gone "$GAME_PID"
  }
  wait_until 90 escape_ends_it || fail "the game still runs 90 s after Escape was first held"
  wait_exit "$GAME_PID" 20
  xdotool keyup Escape
  [ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after holding Escape"
  echo "Escape held: exit 0 after $(line_count "$out") frames"
  ;;

wm-close)
  # openbox's own binding for Alt+F4 asks its active window to close, as a user
  # would. On a busy machine the key can come before openbox has made the game its
  # active window: then the game is activated again and the key pressed again.
  close_ends_it() {
    gone "$GAME_PID" && return 0
    timeout 5 xdotool windowactivate --sync "$WID" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers alt+F4
    wait_until 5 gone "$GAME_PID"
  }
  wait_until 90 close_ends_it || fail "the game still runs 90 s after Alt+F4 was first pressed"
  wait_exit "$GAME_PID" 20
  [ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after the window manager closed the window"
  echo "closed by openbox: exit 0"
  ;;

sigint)
  kill -INT "$GAME_PID"
  wait_exit "$GAME_PID" 20
  [ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after SIGINT"
  echo "SIGINT in a window: exit 0"
  ;;

*)
  fail "unknown case $CASE"
  ;;
esac

if [ -s "$err" ]; then fail "stderr is not empty"; fi
