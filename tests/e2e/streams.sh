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
start_x 1280x1024x24

# start_closed OUT: the game with this case's descriptors closed, the others on
# /dev/null (stdin) and OUT (stdout, stderr). Same ( exec ... ) & form as start_game.
start_closed() {
  local out=$1
  case "$CASE" in
  closed-stdout) (cd "$dir" && export XDG_DATA_HOME="$E2E_DATA" && exec env SDL_AUDIODRIVER=dummy "$E2E_BINARY" </dev/null >&- 2>"$out") & ;;
  closed-stdin-stderr) (cd "$dir" && export XDG_DATA_HOME="$E2E_DATA" && exec env SDL_AUDIODRIVER=dummy "$E2E_BINARY" <&- >"$out" 2>&-) & ;;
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
# showing one fails the test with its exit status (its stderr may be closed).
start_shown() {
  WID=""
  start_closed "$1"
  wait_until 30 window_or_end || fail "$CASE: no window titled 'Pondrith 2' appeared"
  [ -n "$WID" ] && alive "$GAME_PID" && return 0
  wait_exit "$GAME_PID" 5
  fail "$CASE: the game ended before its window appeared, exit status $EXIT_STATUS"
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
