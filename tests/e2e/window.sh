#!/usr/bin/env bash
# The real game in a real X window: Xvfb, openbox as window manager, xdotool for
# keys and mouse, screenshots of the window read back pixel by pixel.
# usage: [E2E_SCREEN=WxHxDEPTH] window.sh BINARY ASSETS E2ETOOL CASE
#   CASE: window | move | shoot | rally | escape | wm-close | sigint
#         | pause | focus-pause | mute           (P, another window taking the focus, M)
#         | small-hud | small-move | small-shoot   (on a screen too small for the field)
#         | fullscreen                            (F11 and back, on any screen)
#         | remapped                              (a settings file binds Right to moving right)
#         | mute-kept                             (M remembered from one start to the next)
#         | rebind      (the settings screen by keys: Right arrow to move right, kept
#                      across a restart)
#         | small-menu-click   (the settings screen by the mouse, in a scaled window)
#   E2E_SCREEN: the X screen, 1600x1200x24 unless given
set -euo pipefail
E2E_BINARY=$(realpath "$1")
ASSETS=$(realpath "$2")
TOOL=$(realpath "$3")
CASE=$4
SCREEN=${E2E_SCREEN:-1600x1200x24}
IFS=x read -r SCREEN_W SCREEN_H _ <<<"$SCREEN"
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

for cmd in Xvfb openbox xdotool xwininfo xprop import convert; do
  command -v "$cmd" >/dev/null || fail "$cmd is not installed (tools/packages.sh lists it)"
done

dir="$E2E_TMP/run"
out="$E2E_TMP/stdout"
err="$E2E_TMP/stderr"
E2E_SHOW=("$out" "$err" "$E2E_TMP/xvfb.log" "$E2E_TMP/openbox.log")
fresh_assets "$ASSETS" "$dir"
# What the window shows where nothing else is drawn, as BMP: every look at the window
# compares with it, and a 1000 x 1000 PNG takes long to decode on a busy machine.
back="$E2E_TMP/back.bmp"
convert "$dir/back.png" "bmp3:$back"

# The game says nothing on stderr; only SDL's disk audio driver (the mute case) may
# say that it writes to a file.
stderr_clean() {
  if [ "$CASE" = mute ] || [ "$CASE" = mute-kept ]; then
    grep -v -e 'disk i/o audio driver' -e 'Writing to file' "$err" >"$E2E_TMP/stderr-rest" || true
    [ ! -s "$E2E_TMP/stderr-rest" ] || fail "stderr is not empty: $(head -n 3 "$E2E_TMP/stderr-rest")"
  elif [ -s "$err" ]; then
    fail "stderr is not empty"
  fi
}

# --- the X server, its window manager and the game -------------------------------

# The screen, and openbox up on it before the game starts (lib.sh's start_x).
start_x "$SCREEN" openbox

find_window() {
  alive "$GAME_PID" || fail "the game ended before its window appeared"
  WID=$(xdotool search --name '^Pondrith 2$' 2>/dev/null | head -n 1) && [ -n "$WID" ]
}
# A window found by name may not be managed yet; ask until it holds the focus. On a
# busy machine openbox can take many seconds over that, hence the generous bound.
focused() {
  alive "$GAME_PID" || return 1
  # Under load SDL has been seen to replace the first window it named by another of
  # the same name: aim at the one shown now.
  local shown
  shown=$(xdotool search --onlyvisible --name '^Pondrith 2$' 2>/dev/null | tail -n 1) || true
  [ -n "$shown" ] && WID=$shown
  focus_on "$WID"
}
# No sound card here: the dummy sound driver keeps stdout to the velocity lines. The
# mute case has SDL's disk driver write what the game plays to a file instead.
AUDIO="$E2E_TMP/audio.raw"
GAME_AUDIO=(SDL_AUDIODRIVER=dummy)
case "$CASE" in mute | mute-kept) GAME_AUDIO=(SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$AUDIO") ;; esac
# The game started, its window shown, running its frames and holding the focus.
launch_game() {
  start_game "$dir" "$out" "$err" DISPLAY="$DISPLAY" "${GAME_AUDIO[@]}"
  wait_until 30 find_window || fail "no window titled 'Pondrith 2' appeared"
  wait_until 30 has_lines "$out" 3 || fail "the game does not run its frames"
  wait_until 90 focused ||
    fail "openbox would not give the game the focus (game running: $(alive "$GAME_PID" && echo yes || echo no)): window $WID, focus on $(xdotool getwindowfocus 2>&1)," \
      "active $(xdotool getactivewindow 2>&1), all named: $(xdotool search --name 'Pondrith' 2>&1 | tr '\n' ' ')"
}
# The remapped case's settings, written as a player would before the game starts: in
# the folder SDL gives the game for its data, which XDG_DATA_HOME places (lib.sh).
SETTINGS="$E2E_DATA/Pondrith/pondrith2/settings.toml"
if [ "$CASE" = remapped ]; then
  mkdir -p "$(dirname "$SETTINGS")"
  printf '# bound by hand\n[keyboard]\nmove_right = "Right"\n' >"$SETTINGS"
  cp "$SETTINGS" "$E2E_TMP/settings-as-written"
fi
launch_game

# --- screenshots -----------------------------------------------------------------

# Screenshots are BMP: no compression to make and undo, which on a busy machine took
# most of each look at the window (PNG: about 2 s to write under load, BMP 0.8 s).
SHOT="$E2E_TMP/shot.bmp"
shots=0
# shoot_window: SHOT holds the window now; LINES_BEFORE/LINES_AFTER bracket the
# frames it can show.
shoot_window() {
  LINES_BEFORE=$(line_count "$out")
  # Bounded: under a slowed game, import was once seen waiting for good on a window
  # that had gone.
  timeout 60 import -silent -window "$WID" "bmp3:$SHOT" 2>/dev/null || return 1
  LINES_AFTER=$(line_count "$out")
  shots=$((shots + 1))
}
ask() { "$TOOL" "$@"; }

# Where the player stands in SHOT: the sprite cut from the first screenshot, looked
# for along the player's row. Prints "X Y SCORE"; non-zero when it cannot be seen.
PLAYER_TEMPLATE="$E2E_TMP/player-at-start.bmp"
locate_player() {
  ask findsprite "$PLAYER_TEMPLATE" "$back" 400 400 50 50 "$SHOT" 0 380 1000 90 2>/dev/null
}

# Key and button states go back to up on the way out, before the X server stops.
e2e_before_cleanup() {
  [ -n "${WID:-}" ] || return 0
  xdotool keyup d a Right Shift_L Escape >/dev/null 2>&1 || true
  xdotool mouseup 1 >/dev/null 2>&1 || true
}

# Some velocity printed after line N passes the awk test on v. The last line may be
# half written, so a line is judged once the next one has begun. One awk reads the
# file: a pipe into it would kill the writer with SIGPIPE when awk stops early.
printed_after() { # N TEST
  awk -v from="$1" "NR > from + 1 { v = prev + 0; if ($2) { found = 1; exit } } { prev = \$1 } END { exit !found }" "$out"
}
# The cap holds the speed at 0.4; friction comes after the move, so a held key
# prints 0.4 - 0.0006 = 0.3994 frame after frame.
never_above_cap() {
  awk '{ v = $1 + 0 } v > 0.4 || v < -0.4 { print "velocity " $1 " on line " NR " is beyond the cap"; bad = 1; exit } END { exit bad }' "$out" || fail "speed cap broken"
}

pointer_to() { xdotool mousemove --window "$WID" "$1" "$2"; }

# The HUD as drawn on the real screen. Polled, so a frame caught mid-change or a
# fly passing over a bar only costs another screenshot.
# A health bar is one solid block from its corner, 50 high and as wide as the health
# it shows: full at the start, less once flies reach the player or the pool, which
# they can do before a busy machine has shown the window.
bar_ok() { # "X0 Y0 X1 Y1 COUNT" LEFT FULL_WIDTH
  local x y x1 y1 n
  read -r x y x1 y1 n <<<"$1"
  [ "$x" = "$2" ] && [ "$y" = 10 ] && [ "${y1:-}" = 59 ] && [ "$x1" -lt "$(($2 + $3))" ] &&
    [ "$n" = "$(((x1 - x + 1) * 50))" ]
}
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

# --- the window on the screen, and the field scaled into it ------------------------

# The window's inside on the screen (GX GY GW GH) and the frame openbox put around it
# (FL FR FT FB: left, right, top, bottom); false while it has no frame recorded.
geometry() {
  read -r GX GY GW GH < <(xwininfo -id "$WID" |
    awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
         /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }')
  local extents
  extents=$(xprop -id "$WID" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/^.*= *//p' | tr -d ',')
  [ -n "$extents" ] || return 1
  read -r FL FR FT FB <<<"$extents"
}
framed() { geometry && [ "$FT" -gt 0 ]; }
# Framed, square, smaller than the field, and wholly on the screen with its frame.
fits_on_screen() {
  geometry || return 1
  [ "$FT" -gt 0 ] && [ "$GW" = "$GH" ] && [ "$GW" -lt 1000 ] &&
    [ $((GX - FL)) -ge 0 ] && [ $((GY - FT)) -ge 0 ] &&
    [ $((GX + GW + FR)) -le "$SCREEN_W" ] && [ $((GY + GH + FB)) -le "$SCREEN_H" ]
}

# Where the field shows in a window of W x H: scaled to the shorter side, centred.
field_in() { # W H: sets FIELD_X FIELD_Y FIELD_SIDE
  if [ "$1" -ge "$2" ]; then
    FIELD_SIDE=$2 FIELD_X=$((($1 - $2) / 2)) FIELD_Y=0
  else
    FIELD_SIDE=$1 FIELD_X=0 FIELD_Y=$((($2 - $1) / 2))
  fi
}
# scale_back W H: sets SCALED_BACK to the pond picture scaled to W x H (nearest
# pixel), kept as BMP for the same reason as back.
scale_back() {
  SCALED_BACK="$E2E_TMP/back-$1x$2.bmp"
  ask scale "$back" "$E2E_TMP/back-$1x$2.png" "$1" "$2" &&
    convert "$E2E_TMP/back-$1x$2.png" "bmp3:$SCALED_BACK" || fail "could not scale the pond to $1x$2"
}
# Field coordinates (x, y, or a length) in window pixels, rounded down.
win_x() { echo $((FIELD_X + $1 * FIELD_SIDE / 1000)); }
win_y() { echo $((FIELD_Y + $1 * FIELD_SIDE / 1000)); }
win_len() { echo $(($1 * FIELD_SIDE / 1000)); }
# The field coordinate under the centre of a window pixel inside the field.
field_x_at() { echo $(((2 * ($1 - FIELD_X) + 1) * 1000 / (2 * FIELD_SIDE))); }
field_y_at() { echo $(((2 * ($1 - FIELD_Y) + 1) * 1000 / (2 * FIELD_SIDE))); }
# Within SLACK pixels: scaled, the renderer rounds rectangles its own way.
SLACK=2
near() { [ $(($1 - $2)) -le "$SLACK" ] && [ $(($2 - $1)) -le "$SLACK" ]; }

# The HUD where the field shows in the window (FIELD_X, FIELD_Y, FIELD_SIDE): the green
# pool bar, solid, from (400, 10) and 50 high (its length is the pool's health, which
# the flies wear down), and the white footer text in (10, 970, 250 x 12).
hud_in_field_ok() {
  shoot_window || return 1
  local x0 y0 x1 y1 gx gy gx1 gy1 gn n
  x0=$(win_x 400) y0=$(win_y 10) x1=$(win_x 500) y1=$(win_y 60)
  read -r gx gy gx1 gy1 gn < <(ask colourbox "$SHOT" $((x0 - 4)) $((y0 - 4)) $((x1 - x0 + 8)) $((y1 - y0 + 8)) 50 255 50)
  [ "$gx" != none ] && [ -n "${gn:-}" ] || { why="no green pool bar near ($x0,$y0)"; return 1; }
  near "$gx" "$x0" && near "$gy" "$y0" && near "$((gy1 + 1))" "$y1" && [ "$gx1" -lt $((x1 + SLACK)) ] ||
    { why="green bar at ($gx,$gy)..($gx1,$gy1), expected from ($x0,$y0) to at most ($((x1 - 1)),$((y1 - 1)))"; return 1; }
  [ "$gn" = $(((gx1 - gx + 1) * (gy1 - gy + 1))) ] || { why="green bar not solid: $gn pixels in ($gx,$gy)..($gx1,$gy1)"; return 1; }
  [ "$(ask colourbox "$back" 10 970 250 12 255 255 255)" = none ] || fail "the background itself has white in the footer"
  read -r _ _ _ _ n < <(ask colourbox "$SHOT" $(($(win_x 10) - SLACK)) $(($(win_y 970) - SLACK)) \
    $(($(win_len 250) + 2 * SLACK)) $(($(win_len 12) + 2 * SLACK)) 255 255 255)
  [ "${n:-0}" -ge 10 ] || { why="the footer shows ${n:-no} white pixels"; return 1; }
}

# What the disk audio driver wrote (the mute cases).
# The disk driver writes 44.1 kHz 16-bit stereo: 176400 bytes a second. A stretch
# of it is silent when every byte is zero.
size_of() { stat -c %s "$AUDIO" 2>/dev/null || echo 0; }
grown_to() { [ "$(size_of)" -ge "$1" ]; }
# cmp reads the file itself: a reader piped into one that stops early would die of
# SIGPIPE, which pipefail turns into "not silent" while the file is growing fast.
silent_from() { # OFFSET BYTES: the bytes there, once written, are all zero
  wait_until 20 grown_to $(($1 + $2)) || fail "the audio file stopped growing at $(size_of) bytes"
  cmp -s -n "$2" -i "$1:0" "$AUDIO" /dev/zero
}
silent_stretch() { silent_from "$(size_of)" 88200; }  # half a second
heard_stretch() { ! silent_stretch; }

case "$CASE" in
window)
  read -r _ w h < <(xwininfo -id "$WID" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print "x", w, h }')
  [ "$w" = 1000 ] && [ "$h" = 1000 ] || fail "window is ${w}x${h}, expected 1000x1000"
  [ "$(xdotool getwindowname "$WID")" = "Pondrith 2" ] || fail "window title is not 'Pondrith 2'"

  why=""
  wait_until 20 hud_ok || fail "HUD not as drawn: $why"
  echo "window 'Pondrith 2' ${w}x${h}; HUD bars, captions and background on screen (after $shots screenshot(s))"
  ;;

move | rally)
  # Flies go by the clock and the player by the frame, so on a slow machine a run can
  # be lost mid-attempt: the reset puts the player and the rally point back at
  # (400,400) and spoils what was measured. Such an attempt is told by what the game
  # shows (the pool's bar grown back, the player jumped back while D is held) and
  # tried again from a fresh start; any other failure is the game's fault.
  SPOILT=""
  POOL_LEAST=""   # the pool's bar in this attempt, narrowest yet; it never grows in a run
  LAST_PX=""      # the player last seen in this attempt
  HELD=""         # the movement key held now
  # Called on every screenshot of an attempt: sets SPOILT once the run was reset.
  watch_run() {
    local gx gy gx1 gy1 gn width
    read -r gx gy gx1 gy1 gn < <(ask colourbox "$SHOT" 300 0 300 80 50 255 50)
    # Only a solid bar is read: a fly over it would hide a part.
    if [ "$gx" = 400 ] && [ "$gy" = 10 ] && [ "${gy1:-}" = 59 ] && [ "$gn" = "$(((gx1 - gx + 1) * 50))" ]; then
      width=$((gx1 - gx + 1))
      if [ -n "$POOL_LEAST" ] && [ "$width" -gt "$POOL_LEAST" ]; then
        SPOILT="the pool's bar grew from $POOL_LEAST to $width px: the run was lost and started again"
      fi
      [ -n "$POOL_LEAST" ] && [ "$width" -ge "$POOL_LEAST" ] || POOL_LEAST=$width
    fi
  }
  # The player where SHOT shows it (PX, PY); false when it cannot be seen.
  track_player() {
    pos=$(locate_player) || return 1   # hidden under a fly, or the dead sprite
    read -r PX PY _ <<<"$pos"
    # With D held the velocity stays positive and the player can only stand or go right.
    if [ "$HELD" = d ] && [ -n "$LAST_PX" ] && [ "$PX" -lt "$((LAST_PX - 3))" ]; then
      SPOILT="the player jumped back from x=$LAST_PX to x=$PX with D held: the run was lost and started again"
    fi
    LAST_PX=$PX
  }
  # A screenshot for an attempt, watched for a reset.
  attempt_shot() { shoot_window && watch_run; }
  # After a lost run is accounted for, the new run is watched afresh.
  forget_lost_run() { SPOILT="" POOL_LEAST="" LAST_PX=""; }
  # Waits for a condition or for a spoilt attempt, whichever comes first.
  or_spoilt() { "$@" || [ -n "$SPOILT" ]; }

  # The sprite in a fresh screenshot: PX, PY. It can never be further right than the
  # printed velocities ever carried it (a frame moves by the capped velocity, which
  # is printed less 0.0006 of friction); it can be behind them, since flies arrive
  # and a dead player keeps its velocity but stands still.
  seen_player() {
    attempt_shot || return 1
    track_player || return 1
    local most
    most=$(velocity_peak "$out" "$start_lines" "$LINES_AFTER")
    awk -v x="$PX" -v x0="$x0" -v most="$most" -v n="$((LINES_AFTER - start_lines))" \
      'BEGIN { exit !(x - x0 <= most + 0.0006 * n + 3) }' ||
      fail "player drawn at x=$PX, further than the printed velocities allow (at most $most px from $x0)"
    [ "$PY" -ge "$((y0 - 1))" ] && [ "$PY" -le "$((y0 + 1))" ] || fail "player left its row: y $y0 -> $PY"
  }
  player_right_of() { seen_player && [ "$PX" -ge "$1" ]; }
  player_left_of() { seen_player && [ "$PX" -le "$1" ]; }
  # The marker left at the start corner shows whole once the player is away.
  old_marker_whole() {
    attempt_shot && [ "$(ask colourbox "$SHOT" 0 70 1000 890 0 50 255)" = "400 400 419 419 400" ]
  }
  # Shift puts the marker under the player: the one at the start corner vanishes.
  old_marker_gone() { attempt_shot && [ "$(ask colourbox "$SHOT" 390 390 40 40 0 50 255)" = none ]; }
  # Still moving right: once the player is on, the new marker shows whole.
  new_marker() {
    attempt_shot || return 1
    track_player || true
    read -r mx my mx1 my1 mn < <(ask colourbox "$SHOT" 0 70 1000 890 0 50 255)
    [ "${mn:-0}" = 400 ] && [ "$((mx1 - mx))" = 19 ] && [ "$((my1 - my))" = 19 ]
  }

  # One attempt from a fresh game; false with SPOILT set when a lost run spoilt it.
  move_attempt() {
    SPOILT="" POOL_LEAST="" LAST_PX="" HELD=""
    # On the player's row, far right: the aim stays put while it moves. The sprite turns
    # to the pointer in the first frame that reads it, which a slow machine may draw
    # well after the pointer moved: the sprite is cut from a screenshot begun once a few
    # frames have been printed since, or it would show the frog still facing elsewhere.
    timeout 10 xdotool mousemove --sync --window "$WID" 990 425 >/dev/null 2>&1 || pointer_to 990 425
    aim_lines=$(line_count "$out")
    aimed() { attempt_shot && [ "$LINES_BEFORE" -ge $((aim_lines + 3)) ]; }
    wait_until 60 aimed || fail "no screenshot 3 frames after the pointer moved (frames stopped?)"
    cp "$SHOT" "$PLAYER_TEMPLATE"
    start_lines=$LINES_AFTER
    pos=$(locate_player) || fail "player not found at the start"
    read -r x0 y0 _ <<<"$pos"
    [ "$x0" -ge 399 ] && [ "$x0" -le 401 ] && [ "$y0" -ge 399 ] && [ "$y0" -le 401 ] ||
      fail "player at ($x0,$y0) at the start, expected (400,400)"
    LAST_PX=$x0

    HELD=d
    xdotool keydown d
    wait_until 30 printed_after "$start_lines" 'prev == "0.3994"' || fail "velocity never reached 0.3994 with D held"
    # A lost run meanwhile only puts the player back at its start, left of where it is
    # looked for, so it cannot pass for the move: the wait goes on into the new run.
    # Bounded for a slow machine: at 5 frames a second, with flies killing it now and
    # then, the frog takes a minute or more to go 30 px.
    wait_until 240 player_right_of "$((x0 + 30))" || fail "the player was not seen 30 px right of its start"
    if [ -n "$SPOILT" ]; then
      echo "$CASE: $SPOILT; D still held, the player was then seen 30 px right in the new run" >&2
      forget_lost_run
    fi
    x1=$PX

    if [ "$CASE" = move ]; then
      HELD=a
      xdotool keyup d keydown a
      turn_lines=$(line_count "$out")
      wait_until 30 printed_after "$turn_lines" 'v < 0' || fail "velocity never turned negative with A held"
      wait_until 30 printed_after "$turn_lines" 'prev == "-0.3994"' || fail "velocity never reached -0.3994 with A held"
      # A lost run puts the player back at its start, which could pass for a move to
      # the left: then it is looked for again in the new run, A still held, and must
      # move left from where it is seen there (in at most 3 runs).
      for run in 1 2 3; do
        forget_lost_run
        wait_until 120 or_spoilt seen_player || fail "player not found after turning"
        if [ -z "$SPOILT" ]; then
          x2=$PX
          wait_until 120 or_spoilt player_left_of "$((x2 - 15))" || fail "the player was not seen moving left from x=$x2"
          [ -n "$SPOILT" ] || break
        fi
        echo "$CASE: $SPOILT; A still held, the player is looked for again in the new run" >&2
        [ "$run" -lt 3 ] || return 1
      done
      xdotool keyup a
      HELD=""
    else
      # A lost run puts the player and the marker back at the start corner, D still
      # held: the very state these steps start from. So a run lost before Shift is
      # followed into the new one and the steps begin again there (in at most 3 runs).
      # Once Shift has been pressed, the new run may have begun with Shift down and the
      # marker following the player: then the game is started again (status 2).
      rally_steps() {
        wait_until 120 or_spoilt old_marker_whole || fail "the rally marker at the start corner never showed whole"
        [ -z "$SPOILT" ] || return 1
        wait_until 120 or_spoilt seen_player || fail "player not found before Shift"
        [ -z "$SPOILT" ] || return 1
        before=$PX
        xdotool keydown Shift_L
        wait_until 120 or_spoilt old_marker_gone || fail "the marker stayed at the start corner with Left Shift held"
        xdotool keyup Shift_L
        [ -z "$SPOILT" ] || return 2
        wait_until 120 or_spoilt seen_player || fail "player not found after Shift"
        [ -z "$SPOILT" ] || return 2
        after=$PX
        wait_until 120 or_spoilt new_marker || fail "no single whole 20x20 marker showed after Shift"
        [ -z "$SPOILT" ] || return 2
      }
      for run in 1 2 3; do
        forget_lost_run
        status=0
        rally_steps || status=$?
        [ "$status" -ne 0 ] || break
        [ "$status" -eq 1 ] || return 1
        echo "$CASE: $SPOILT; D still held, the steps begin again in the new run" >&2
        [ "$run" -lt 3 ] || return 1
      done
      [ "$mx" -ge "$((before - 1))" ] && [ "$mx" -le "$((after + 1))" ] ||
        fail "marker at x=$mx, but the player's corner was between $before and $after while Shift was down"
      [ "$my" -ge 399 ] && [ "$my" -le 401 ] || fail "marker at y=$my, the player's row is 400"
      xdotool keyup d
      HELD=""
    fi
  }

  for attempt in 1 2 3; do
    move_attempt && break
    echo "$CASE attempt $attempt: $SPOILT" >&2
    [ "$attempt" -lt 3 ] || fail "3 attempts spoilt by a lost run, the last: $SPOILT"
    # What the spoilt run printed must hold all the same.
    never_above_cap
    stderr_clean
    xdotool keyup d a Shift_L >/dev/null 2>&1 || true
    kill -KILL "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null || true
    forget_pid "$GAME_PID"
    launch_game
  done
  never_above_cap
  if [ "$CASE" = move ]; then
    echo "D: velocity up to 0.4, player seen at $x0 then $x1; A: velocity down to -0.4, player seen at $x2 then $PX"
  else
    echo "rally: marker whole at the start corner once the player left; Shift moved it to ($mx,$my), where the player stood ($before..$after)"
  fi
  ;;

shoot | small-shoot)
  # The field where the window shows it: the whole 1000 x 1000 window, or scaled into
  # a window fitted to a small screen. Every place below is a field place mapped into
  # the window by this script's own arithmetic (the identity at full size).
  if [ "$CASE" = shoot ]; then
    # Placed and framed by openbox first: a window moved after the pointer was put
    # over it would aim the shots elsewhere.
    wait_until 30 framed || fail "the window never got its frame"
    [ "$GW $GH" = "1000 1000" ] || fail "window is ${GW}x${GH}, expected 1000x1000"
    reference=$back
  else
    wait_until 30 fits_on_screen || fail "the window never came to fit the screen"
    scale_back "$GW" "$GH"
    reference=$SCALED_BACK
  fi
  field_in "$GW" "$GH"
  # A window point right of the player, on the row of its centre, and the field point
  # it stands for. Read unmapped, a scaled window's numbers would aim well above the
  # player's row, and the bullet would leave the line at once.
  wx=$(win_x 950) wy=$(win_y 425)
  fx=$(field_x_at "$wx") fy=$(field_y_at "$wy")
  [ "$fy" -ge 415 ] && [ "$fy" -le 435 ] || fail "window point ($wx,$wy) stands for field ($fx,$fy), off the player's row"
  wait_until 10 has_lines "$out" 10 || fail "frames stopped"
  # Between the player's right edge and the pointer. Flies from the right edge come
  # this way too, on their way to the player, so a screenshot only counts as showing
  # bullets when all that differs from the background lies on the bullets' line from
  # the player's centre (425, 425) to (fx, fy) and is no taller than a bullet; any fly
  # there breaks one of the two.
  line_top=$(win_y 413) line_bottom=$(($(win_y 442) + 1)) tallest=$(($(win_len 10) + 4))
  corridor=("$(win_x 460)" "$(win_y 405)" $(($(win_x 940) - $(win_x 460))) $(($(win_y 445) - $(win_y 405))))
  corridor_diff() {
    shoot_window || return 1
    read -r bx by bx1 by1 bn < <(ask diffbox "$SHOT" "$reference" "${corridor[@]}" 24)
  }
  corridor_empty() { corridor_diff && [ "$bx" = none ]; }
  bullets_on_line() {
    corridor_diff && [ "$bx" != none ] &&
      [ "$((by1 - by + 1))" -le "$tallest" ] && [ "$by" -ge "$line_top" ] && [ "$by1" -le "$line_bottom" ]
  }
  # One shot: the corridor clear, the button pressed, a bullet on the line, and the
  # same bullet further along. False with WHY set when a fly crossed the line or ate
  # the bullet mid-way.
  shot_seen() {
    pointer_to "$wx" "$wy"
    wait_until 20 corridor_empty || { why="the corridor never cleared (last seen: $bx $by $bx1 $by1)"; return 1; }
    xdotool mousedown 1
    if ! wait_until 15 bullets_on_line; then
      xdotool mouseup 1
      why="no bullet appeared on the line toward field ($fx,$fy) (last seen: $bx $by $bx1 $by1)"
      return 1
    fi
    xdotool mouseup 1
    first=("$bx" "$by" "$bx1" "$by1")
    further() { bullets_on_line && [ "$bx1" -ge "$((first[2] + $(win_len 8)))" ]; }
    wait_until 15 further || { why="the bullet did not move toward the pointer (right edge stayed near ${first[2]})"; return 1; }
  }
  # Flies go by the clock and can spoil a shot on a slow machine: tried again then,
  # at most 3 times, each spoilt one said on stderr.
  why=""
  for attempt in 1 2 3; do
    shot_seen && break
    echo "shot attempt $attempt: $why" >&2
    [ "$attempt" -lt 3 ] || fail "$why"
  done
  [ "$bx1" -lt "$wx" ] || fail "the bullet passed the pointer"
  echo "window ${GW}x${GH}: click at window ($wx,$wy) = field ($fx,$fy); bullet seen at x ${first[0]}..${first[2]}," \
    "later ..$bx1 (rows ${by}..${by1}), heading for it"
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

small-hud)
  wait_until 30 fits_on_screen ||
    fail "the window does not fit the ${SCREEN_W}x${SCREEN_H} screen: inside ${GW:-?}x${GH:-?} at (${GX:-?},${GY:-?}), frame l/r/t/b ${FL:-?} ${FR:-?} ${FT:-?} ${FB:-?}"
  field_in "$GW" "$GH"
  why=""
  wait_until 20 hud_in_field_ok || fail "scaled HUD not as drawn: $why"
  # The whole pond, scaled: the background shows wherever nothing else is drawn.
  scale_back "$GW" "$GH"
  same=$(ask samecount "$SHOT" "$SCALED_BACK" 0 0 "$GW" "$GH" 2)
  [ "$same" -ge $((GW * GH * 9 / 10)) ] || fail "only $same of $((GW * GH)) pixels match back.png scaled to ${GW}x${GH}"
  echo "${SCREEN_W}x${SCREEN_H} screen: window ${GW}x${GH} at ($GX,$GY), frame l/r/t/b $FL $FR $FT $FB, all on screen;" \
    "pool bar and footer drawn scaled; $same pixels of the scaled pond"
  ;;

small-move)
  wait_until 30 fits_on_screen || fail "the window never came to fit the screen"
  field_in "$GW" "$GH"
  scale_back "$GW" "$GH"
  scaled_back=$SCALED_BACK
  pointer_to "$(win_x 990)" "$(win_y 425)"   # far right on the player's row
  aim_lines=$(line_count "$out")
  wait_until 10 has_lines "$out" $((aim_lines + 5)) || fail "frames stopped"
  shoot_window || fail "no screenshot"
  cp "$SHOT" "$PLAYER_TEMPLATE"
  start_lines=$LINES_AFTER
  sprite=$(win_len 50)
  locate_scaled_player() {
    ask findsprite "$PLAYER_TEMPLATE" "$scaled_back" "$(win_x 400)" "$(win_y 400)" "$sprite" "$sprite" \
      "$SHOT" 0 "$(win_y 380)" "$GW" "$(win_len 90)" 2>/dev/null
  }
  pos=$(locate_scaled_player) || fail "player not found at the start"
  read -r x0 y0 _ <<<"$pos"
  near "$x0" "$(win_x 400)" && near "$y0" "$(win_y 400)" ||
    fail "player at ($x0,$y0) in the window at the start, expected ($(win_x 400),$(win_y 400))"
  moved_right() {
    shoot_window || return 1
    pos=$(locate_scaled_player) || return 1
    read -r PX PY _ <<<"$pos"
    near "$PY" "$y0" || fail "player left its row: y $y0 -> $PY"
    [ "$PX" -ge $((x0 + 20)) ]
  }
  xdotool keydown d
  wait_until 30 printed_after "$start_lines" 'prev == "0.3994"' || fail "velocity never reached 0.3994 with D held"
  wait_until 240 moved_right || fail "the player was not seen 20 window pixels right of its start"
  xdotool keyup d
  never_above_cap
  echo "window ${GW}x${GH}: D held, velocity up to 0.4, player seen at x $x0 then $PX (window pixels)"
  ;;

fullscreen)
  # Settled: framed, and at the field's size or fitted to the screen.
  settled() { framed && { [ "$GW" = 1000 ] || fits_on_screen; }; }
  wait_until 30 settled || fail "the window never settled: ${GW:-?}x${GH:-?} at (${GX:-?},${GY:-?})"
  windowed="$GX $GY $GW $GH"
  xdotool key F11
  covers() { geometry && [ "$GX $GY $GW $GH" = "0 0 $SCREEN_W $SCREEN_H" ]; }
  wait_until 20 covers || fail "F11: the window is ${GW}x${GH} at ($GX,$GY), not covering the ${SCREEN_W}x${SCREEN_H} screen"
  field_in "$GW" "$GH"
  # Black bars left and right of the field, which is scaled to the screen's height.
  letterboxed() {
    hud_in_field_ok || return 1
    local bar=$((FIELD_X - 3)) right=$((FIELD_X + FIELD_SIDE + 2)) n m
    read -r _ _ _ _ n < <(ask colourbox "$SHOT" 0 0 "$bar" "$SCREEN_H" 0 0 0)
    read -r _ _ _ _ m < <(ask colourbox "$SHOT" "$right" 0 $((SCREEN_W - right)) "$SCREEN_H" 0 0 0)
    [ "${n:-0}" = $((bar * SCREEN_H)) ] && [ "${m:-0}" = $(((SCREEN_W - right) * SCREEN_H)) ] ||
      { why="bars not black: $n of $((bar * SCREEN_H)) left, $m of $(((SCREEN_W - right) * SCREEN_H)) right"; return 1; }
  }
  why=""
  wait_until 20 letterboxed || fail "full screen not as drawn: $why"
  full_lines=$(line_count "$out") full_field="${FIELD_SIDE}px from x $FIELD_X"


  xdotool key F11
  restored() { geometry && [ "$GX $GY $GW $GH" = "$windowed" ]; }
  wait_until 20 restored || fail "F11 again: the window is ${GW}x${GH} at ($GX,$GY), was $windowed"
  # Drawn as before: pixel for pixel in a window of the field's size, else scaled as
  # before. The pond itself shows wherever nothing else is drawn.
  field_in "$GW" "$GH"
  reference=$back
  if [ "$GW" = 1000 ]; then
    SLACK=0
  else
    scale_back "$GW" "$GH"
    reference=$SCALED_BACK
  fi
  as_before() {
    hud_in_field_ok || return 1
    same=$(ask samecount "$SHOT" "$reference" 0 0 "$GW" "$GH" 2)
    [ "$same" -ge $((GW * GH * 9 / 10)) ] || { why="only $same of $((GW * GH)) pixels match the pond"; return 1; }
  }
  why=""
  wait_until 20 as_before || fail "the window after full screen not as drawn before: $why"
  wait_until 10 has_lines "$out" $((full_lines + 10)) || fail "frames stopped after leaving full screen"
  xdotool keydown Escape
  wait_exit "$GAME_PID" 20
  xdotool keyup Escape
  [ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after holding Escape"
  echo "F11 on ${SCREEN_W}x${SCREEN_H}: covered the screen, field $full_field between black bars;" \
    "F11 again: back to $windowed; Escape: exit 0"
  ;;

pause | focus-pause)
  # The paused picture: the last frame dimmed, so nothing in it is white but the words
  # ("Paused", how to play on, the best score, the controls and the way to the
  # settings, from y 80 to 690); the HUD's white captions above them and the footer
  # below are dimmed too.
  paused_shown() {
    shoot_window || return 1
    read -r _ _ _ _ n < <(ask colourbox "$SHOT" 100 70 800 630 255 255 255)
    [ "${n:-0}" -ge 500 ] || { why="${n:-no} white pixels where the words go"; return 1; }
    [ "$(ask colourbox "$SHOT" 0 0 1000 70 255 255 255)" = none ] || { why="white in the HUD above the words: not dimmed"; return 1; }
    [ "$(ask colourbox "$SHOT" 0 700 1000 300 255 255 255)" = none ] || { why="white below the words: not dimmed"; return 1; }
  }
  # Playing again: the frames go on and the HUD's captions are white again.
  playing_shown() {
    shoot_window || return 1
    read -r _ _ _ _ n < <(ask colourbox "$SHOT" 5 10 100 50 255 255 255)
    [ "${n:-0}" -ge 20 ]
  }
  # Paused for good: the picture holds still and no velocity line comes, for a second.
  stays_paused() {
    local lines shot1="$E2E_TMP/paused-1.bmp" same
    wait_until 20 paused_shown || fail "no paused picture: $why"
    lines=$(line_count "$out")
    cp "$SHOT" "$shot1"
    sleep 1
    shoot_window || fail "no screenshot"
    same=$(ask samecount "$SHOT" "$shot1" 0 0 1000 1000 0)
    [ "$same" = 1000000 ] || fail "the paused picture changed: only $same of 1000000 pixels the same a second later"
    [ "$(line_count "$out")" = "$lines" ] || fail "velocity lines went on while paused: $lines, then $(line_count "$out")"
    PAUSED_LINES=$lines
  }
  why=""
  if [ "$CASE" = pause ]; then
    xdotool key p
    stays_paused
    # A paused game waits for events: under a tenth of a core over 3 s.
    ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$GAME_PID/stat"; }
    hz=$(getconf CLK_TCK)
    cpu0=$(ticks) t0=$(now_ms)
    sleep 3
    cpu1=$(ticks) t1=$(now_ms)
    cpu_share=$(awk -v c=$((cpu1 - cpu0)) -v hz="$hz" -v ms=$((t1 - t0)) 'BEGIN { printf "%.3f", c / hz / (ms / 1000) }')
    awk -v s="$cpu_share" 'BEGIN { exit !(s < 0.1) }' || fail "paused, the game used $cpu_share of a core"
    [ "$(line_count "$out")" = "$PAUSED_LINES" ] || fail "velocity lines went on while paused"
    what="P: paused after $PAUSED_LINES frames, picture still for 1 s, $cpu_share of a core over $((t1 - t0)) ms"
  else
    # Another window takes the focus: the game pauses itself.
    xmessage -geometry 200x60+0+0 "another window" >/dev/null 2>&1 &
    E2E_PIDS+=("$!")
    other_window() { OTHER=$(xdotool search --name '^xmessage$' 2>/dev/null | head -n 1) && [ -n "$OTHER" ]; }
    wait_until 20 other_window || fail "xmessage's window never appeared"
    wait_until 30 focus_on "$OTHER" || fail "the other window never took the focus"
    stays_paused
    # The focus back is no resume: the player has to ask.
    wait_until 60 focused || fail "the game never got the focus back"
    stays_paused
    what="focus to another window: paused after $PAUSED_LINES frames; focus back: still paused"
  fi
  # P plays on: frames again, and the picture is the game's.
  wait_until 60 focused || fail "the game lost the focus"
  xdotool key p
  wait_until 20 has_lines "$out" $((PAUSED_LINES + 20)) || fail "P did not resume: $(line_count "$out") lines, paused at $PAUSED_LINES"
  wait_until 20 playing_shown || fail "the picture after resuming has no white HUD captions"
  # Paused again, Escape still ends the game.
  xdotool key p
  wait_until 20 paused_shown || fail "P did not pause a second time: $why"
  xdotool keydown Escape
  wait_exit "$GAME_PID" 20
  xdotool keyup Escape
  [ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after Escape while paused"
  echo "$what; P: resumed; paused again, Escape: exit 0"
  ;;

rebind)
  # The settings screen driven by keys alone, as a player without a mouse would: P
  # pauses, Enter opens the settings, Down three times reaches "Move right", Enter
  # waits for its key and Right arrow binds it. The change is kept at once; the game
  # is quit with Escape and started again, and plays by it: Right held reaches top
  # speed, and D held moves nothing. Top speed is judged as the move case judges it
  # (a line of 0.399 or more).
  lines_still() { # the velocity lines have stopped: none for half a second
    local before
    before=$(line_count "$out")
    sleep 0.5
    [ "$(line_count "$out")" = "$before" ]
  }
  kept_file() { KEPT=$SETTINGS && [ -f "$KEPT" ]; }
  # In the keyboard's table; the gamepad's has a list of buttons there instead.
  bound_right() { kept_file && grep -Eq "^move_right *= *[\"']Right[\"']" "$KEPT"; }
  ! kept_file || fail "a settings file before any change: $KEPT"
  wait_until 20 has_lines "$out" 10 || fail "frames stopped"
  xdotool key p
  wait_until 20 lines_still || fail "P did not pause"
  paused_at=$(line_count "$out")
  # One key at a time, each seen by a turn of its own before the next.
  for k in Return Down Down Down Return Right; do
    wait_until 60 focused || fail "the game lost the focus"
    xdotool key "$k"
  done
  wait_until 20 bound_right ||
    fail "the settings file never said move_right = Right: $(kept_file && grep -n move_right "$KEPT" || echo "no file at $SETTINGS")"
  [ "$(line_count "$out")" = "$paused_at" ] || fail "frames were played in the settings screen"
  xdotool keydown Escape
  wait_exit "$GAME_PID" 20
  xdotool keyup Escape
  [ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after Escape in the settings screen"
  stderr_clean

  launch_game
  start_lines=$(line_count "$out")
  # D pressed, then Right: X hands the game its keys in order, so once Right is seen
  # held D is too. Right held: top speed.
  xdotool keydown d
  xdotool keydown Right
  wait_until 30 printed_after "$start_lines" 'prev == "0.3994"' || fail "velocity never reached 0.3994 with Right held"
  xdotool keyup Right
  # Right let go, D still held: friction alone takes the velocity down to its residue
  # (D, were it still moving right, would hold it at 0.3994)...
  right_up=$(line_count "$out")
  wait_until 60 printed_after "$right_up" 'v < 0.001' ||
    fail "with Right let go and D held the velocity never fell below 0.001: D still moves"
  # ...and there it stays, frame after frame.
  settled=$(line_count "$out")
  wait_until 30 has_lines "$out" $((settled + 200)) || fail "frames stopped with D held"
  awk -v from="$settled" 'NR > from && NR <= from + 200 { v = $1 + 0; if (v > 0.001 || v < -0.001) { print "line " NR ": " $1; bad = 1; exit } } END { exit bad }' "$out" ||
    fail "with D held the velocity rose again: D still moves"
  xdotool keyup d
  never_above_cap
  echo "settings screen by keys: move_right = Right kept in $KEPT; started again: Right held, top speed;" \
    "Right let go with D held: the velocity fell below 0.001 and stayed there for 200 frames"
  ;;
small-menu-click)
  # The settings screen by the mouse in a window scaled to a small screen: a click on
  # "Settings" opens it, a click on the effects volume's value (its left half) steps it
  # down, and the kept file says so. Every place is a field place mapped into the
  # window by this script's own arithmetic, as the shots are aimed.
  wait_until 30 fits_on_screen || fail "the window never came to fit the screen"
  field_in "$GW" "$GH"
  kept_file() { KEPT=$SETTINGS && [ -f "$KEPT" ]; }
  effects_at() { kept_file && grep -Eq "^effects_volume *= *$1\$" "$KEPT"; }
  lines_still() {
    local before
    before=$(line_count "$out")
    sleep 0.5
    [ "$(line_count "$out")" = "$before" ]
  }
  wait_until 20 has_lines "$out" 10 || fail "frames stopped"
  xdotool key p
  wait_until 20 lines_still || fail "P did not pause"
  # The settings screen's title stands where the paused picture has no white: rows 40
  # to 70 of the field.
  title_shown() {
    shoot_window || return 1
    read -r _ _ _ _ n < <(ask colourbox "$SHOT" 0 "$(win_y 40)" "$GW" "$(win_len 30)" 255 255 255)
    [ "${n:-0}" -ge 50 ]
  }
  ! title_shown || fail "white in the title's rows before the settings were opened"
  click_at() { # FIELD_X FIELD_Y
    wait_until 60 focused || fail "the game lost the focus"
    xdotool mousemove --window "$WID" "$(win_x "$1")" "$(win_y "$2")" click 1
  }
  click_at 500 663
  wait_until 20 title_shown || fail "a click on Settings did not open the settings screen"
  click_at 480 539
  wait_until 20 effects_at 90 ||
    fail "the click on the effects volume's left half did not keep 90: $(kept_file && grep -n effects_volume "$KEPT" || echo "no file at $SETTINGS")"
  echo "window ${GW}x${GH}: paused; a click on Settings opened the settings screen; a click on the effects volume kept 90 in $KEPT"
  ;;

mute)
  wait_until 20 grown_to 1 || fail "the disk audio driver wrote nothing to $AUDIO"
  wait_until 20 heard_stretch || fail "the pond's ambience is not in the audio output"
  lines=$(line_count "$out")
  xdotool key m
  wait_until 20 silent_stretch || fail "M did not silence the audio output"
  # Still muted: two seconds of silence in a row, and the game plays on meanwhile.
  start=$(size_of)
  silent_from "$start" 352800 || fail "sound came back while muted"
  has_lines "$out" $((lines + 20)) || fail "the frames stopped: muting is not pausing"
  wait_until 60 focused || fail "the game lost the focus"
  xdotool key m
  wait_until 20 heard_stretch || fail "M again did not bring the sound back"
  echo "M: 2 s of zero samples from byte $start on while the frames went on; M again: sound again" \
    "($(size_of) bytes written)"
  ;;

remapped)
  # Right moves right: the velocity climbs to the cap (0.4, printed after friction as
  # 0.3994 while the key is held; judged, as the move case judges it, by v >= 0.399).
  start_lines=$(line_count "$out")
  xdotool keydown Right
  wait_until 30 printed_after "$start_lines" 'prev == "0.3994"' || fail "velocity never reached 0.3994 with Right held"
  exact=$(awk -v from="$start_lines" 'NR > from && $1 == "0.3994" { n++ } END { print n + 0 }' "$out")
  xdotool keyup Right
  # Let go, friction takes the velocity down to nothing (0.4 / 0.0006: some 670 frames).
  release_lines=$(line_count "$out")
  wait_until 120 printed_after "$release_lines" 'v < 0.001 && v > -0.001' || fail "the velocity never fell back after Right was let go"
  # D no longer moves: held for 300 frames, no velocity line leaves friction's residue.
  xdotool keydown d
  d_lines=$(line_count "$out")
  wait_until 120 has_lines "$out" $((d_lines + 300)) || fail "frames stopped with D held"
  xdotool keyup d
  moved=$(awk -v from="$d_lines" -v to=$((d_lines + 300)) 'NR > from + 1 && NR <= to && ($1 + 0 > 0.001 || $1 + 0 < -0.001) { print $1 " on line " NR; exit }' "$out")
  [ -z "$moved" ] || fail "D still moves: velocity $moved"
  # The player changed nothing in the game: the file is as the player wrote it.
  cmp -s "$SETTINGS" "$E2E_TMP/settings-as-written" || fail "the settings file was rewritten though no setting changed"
  stderr_clean
  xdotool keydown Escape
  wait_exit "$GAME_PID" 20
  xdotool keyup Escape
  [ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after holding Escape"
  echo "remapped: Right held reached the cap ($exact lines of exactly 0.3994), D held 300 frames did not move; file untouched"
  ;;

mute-kept)
  # M mutes and the settings file says so; the game started again is silent from its
  # first sample; M again brings the sound back and the file says that too.
  kept_muted() { grep -q '^muted = true$' "$SETTINGS" 2>/dev/null; }
  kept_unmuted() { grep -q '^muted = false$' "$SETTINGS" 2>/dev/null; }
  wait_until 20 grown_to 1 || fail "the disk audio driver wrote nothing to $AUDIO"
  wait_until 20 heard_stretch || fail "the pond's ambience is not in the audio output"
  xdotool key m
  wait_until 20 kept_muted || fail "M was not kept in $SETTINGS: $(cat "$SETTINGS" 2>&1 | head -n 3)"
  wait_until 20 silent_stretch || fail "M did not silence the audio output"
  xdotool keydown Escape
  wait_exit "$GAME_PID" 20
  xdotool keyup Escape
  [ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after holding Escape"
  rm -f "$AUDIO"
  launch_game
  wait_until 20 grown_to 1 || fail "the disk audio driver wrote nothing in the second start"
  silent_from 0 352800 || fail "the second start was heard: mute was not remembered"
  wait_until 60 focused || fail "the game lost the focus"
  xdotool key m
  wait_until 20 heard_stretch || fail "M in the second start did not bring the sound back"
  wait_until 20 kept_unmuted || fail "unmuting was not kept in $SETTINGS"
  echo "M: kept as muted = true; started again: the first 2 s silent; M: heard, kept as muted = false"
  ;;

*)
  fail "unknown case $CASE"
  ;;
esac

stderr_clean
