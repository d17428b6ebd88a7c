#!/usr/bin/env bash
# The real game in an X window, started with some of its standard descriptors
# closed, as a launcher or a careless shell may leave them. The game must show its
# window, run its frames, and end with 0 both on Escape and on SIGINT.
# usage: streams.sh BINARY ASSETS CASE   (CASE: closed-stdout | closed-stdin-stderr)
set -euo pipefail
E2E_BINARY=$(realpath "$1")
ASSETS=$(realpath "$2")
CASE=$3
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

for cmd in Xvfb xdotool xprop; do
  command -v "$cmd" >/dev/null || fail "$cmd is not installed (tools/packages.sh lists it)"
done

dir="$E2E_TMP/run"
E2E_SHOW=("$E2E_TMP/xvfb.log")
fresh_assets "$ASSETS" "$dir"

# An X server of our own, without a window manager: the focus is set directly.
# Xvfb picks a free display and writes its number to the given descriptor; another
# server on this machine can still race us for it, so that earns another try.
display_known() { [ -s "$E2E_TMP/display" ]; }
answers() { xprop -root >/dev/null 2>&1; }
start_x() {
  : >"$E2E_TMP/display"
  Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp 9>"$E2E_TMP/display" 2>"$E2E_TMP/xvfb.log" &
  XVFB_PID=$!
  E2E_PIDS+=("$XVFB_PID")
  wait_until 20 display_known || return 1
  export DISPLAY=":$(head -n 1 "$E2E_TMP/display")"
  wait_until 10 answers && alive "$XVFB_PID"   # the one answering must be ours
}
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
for attempt in 1 2 3; do
  start_x && break
  kill -TERM "$XVFB_PID" 2>/dev/null || true
  wait "$XVFB_PID" 2>/dev/null || true
  forget_pid "$XVFB_PID"
  [ "$attempt" -lt 3 ] || fail "no X server after 3 attempts: $(tail -n 3 "$E2E_TMP/xvfb.log")"
done

# start_closed OUT: the game with this case's descriptors closed, the others on
# /dev/null (stdin) and OUT (stdout, stderr). Same ( exec ... ) & form as start_game.
start_closed() {
  local out=$1
  case "$CASE" in
  closed-stdout) (cd "$dir" && exec env SDL_AUDIODRIVER=dummy "$E2E_BINARY" </dev/null >&- 2>"$out") & ;;
  closed-stdin-stderr) (cd "$dir" && exec env SDL_AUDIODRIVER=dummy "$E2E_BINARY" <&- >"$out" 2>&-) & ;;
  *) fail "unknown case $CASE" ;;
  esac
  GAME_PID=$!
  E2E_PIDS+=("$GAME_PID")
}

# True once the window is up, or once the game has ended without one.
window_or_end() {
  gone "$GAME_PID" && return 0
  WID=$(xdotool search --name '^Pondrith 2$' 2>/dev/null | head -n 1) && [ -n "$WID" ]
}
# start_shown OUT: start the game and wait for its window. A game that ends before
# showing one says its exit status (its stderr may be closed) and is started again,
# up to 3 times; ending every time is a failure.
start_shown() {
  local attempt
  for attempt in 1 2 3; do
    WID=""
    start_closed "$1"
    wait_until 30 window_or_end || fail "$CASE: no window titled 'Pondrith 2' appeared"
    [ -n "$WID" ] && alive "$GAME_PID" && return 0
    wait_exit "$GAME_PID" 5
    echo "$CASE: attempt $attempt: the game ended before its window appeared, exit status $EXIT_STATUS" >&2
  done
  fail "$CASE: the game ended before its window appeared, 3 times"
}
focused() {
  timeout 5 xdotool windowfocus --sync "$WID" >/dev/null 2>&1 || true
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$WID" ]
}
# Escape held until the game is gone: a key pressed while the focus was still
# elsewhere is pressed again.
escape_until_gone() {
  focused && xdotool keydown --window "$WID" Escape >/dev/null 2>&1
  wait_until 2 gone "$GAME_PID"
}
e2e_before_cleanup() { xdotool keyup Escape >/dev/null 2>&1 || true; }

for ending in escape sigint; do
  out="$E2E_TMP/$ending.out"
  E2E_SHOW=("$out" "$E2E_TMP/xvfb.log")
  start_shown "$out"
  # Frames run: stdout shows them when it is open; otherwise the window's title is
  # all there is to see, and the ending below shows the frame loop is alive.
  if [ "$CASE" = closed-stdin-stderr ]; then
    wait_until 30 has_lines "$out" 10 || fail "$CASE: fewer than 10 frames within 30 s"
  fi
  case "$ending" in
  escape)
    wait_until 30 escape_until_gone || fail "$CASE: still running 30 s after Escape was first held"
    xdotool keyup Escape >/dev/null 2>&1 || true
    ;;
  sigint) kill -INT "$GAME_PID" ;;
  esac
  wait_exit "$GAME_PID" 20
  [ "$EXIT_STATUS" -eq 0 ] || fail "$CASE: exit status $EXIT_STATUS after $ending"
  if [ "$CASE" = closed-stdin-stderr ]; then
    strays=$(stray_lines "$out")
    [ -z "$strays" ] || fail "$CASE: stdout holds more than velocities: $(head -n 3 <<<"$strays")"
    echo "$CASE, $ending: window shown, $(line_count "$out") frames, exit 0"
  else
    [ ! -s "$out" ] || fail "$CASE: stderr is not empty: $(head -n 3 "$out")"
    echo "$CASE, $ending: window shown, exit 0"
  fi
done
