#!/usr/bin/env bash
# The real game without a screen: SDL's dummy drivers, no display at all, an X11
# driver with nothing to talk to, and no usable sound device.
# usage: headless.sh BINARY ASSETS CASE
#   CASE: dummy | pace | no-display | x11-no-display | no-audio
#         | bad-settings   (settings files that are wrong in part, wrong whole, not text,
#                           too large, and a data folder that cannot be made)
set -euo pipefail
E2E_BINARY=$(realpath "$1")
ASSETS=$(realpath "$2")
CASE=$3
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

dir="$E2E_TMP/run"
out="$E2E_TMP/stdout"
err="$E2E_TMP/stderr"
E2E_SHOW=("$out" "$err")
fresh_assets "$ASSETS" "$dir"

# Nothing of a display may leak in from the caller's session.
base_env=(-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER)

# Let it play until at least FRAMES lines are out, then Ctrl+C: it must end with 0.
play_then_interrupt() { # FRAMES
  wait_until 30 has_lines "$out" "$1" || fail "fewer than $1 stdout lines within 30 s"
  alive "$GAME_PID" || fail "the game ended by itself"
  kill -INT "$GAME_PID"
  wait_exit "$GAME_PID" 10
  [ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after SIGINT, expected 0"
}

case "$CASE" in
dummy)
  start_game "$dir" "$out" "$err" "${base_env[@]}" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
  play_then_interrupt 100
  strays=$(stray_lines "$out")
  [ -z "$strays" ] || fail "stdout holds lines that are not velocities: $(head -n 3 <<<"$strays")"
  # Nobody touches the keys, so the horizontal velocity stays exactly 0.
  others=$(grep -vc '^0$' "$out" || true)
  [ "$others" -eq 0 ] || fail "$others velocity lines other than 0 from an idle player"
  [ ! -s "$err" ] || fail "stderr is not empty"
  echo "dummy drivers: $(line_count "$out") frames, all printing 0; SIGINT -> 0"
  ;;

pace)
  # No frame starts less than 1 ms after the last: counted over two seconds or more
  # of the wall clock, at most 1,010 velocity lines a second (a frame's worth over
  # 1,000 for where the count starts and ends). A busy machine gives fewer; only a
  # ceiling broken gives more.
  start_game "$dir" "$out" "$err" "${base_env[@]}" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
  wait_until 30 has_lines "$out" 100 || fail "fewer than 100 stdout lines within 30 s"
  n0=$(line_count "$out") t0=$(date +%s%N)
  two_seconds_on() { [ $(($(date +%s%N) - t0)) -ge 2000000000 ]; }
  wait_until 10 two_seconds_on || fail "the clock did not move"
  n1=$(line_count "$out") t1=$(date +%s%N)
  alive "$GAME_PID" || fail "the game ended by itself"
  kill -INT "$GAME_PID"
  wait_exit "$GAME_PID" 10
  [ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after SIGINT, expected 0"
  rate=$(((n1 - n0) * 1000000000 / (t1 - t0)))
  [ "$rate" -le 1010 ] || fail "$((n1 - n0)) velocity lines in $(((t1 - t0) / 1000000)) ms: $rate a second, over the ceiling"
  echo "pace: $((n1 - n0)) frames in $(((t1 - t0) / 1000000)) ms, $rate a second"
  ;;

no-display)
  # With and without a sound driver named: neither may change the verdict.
  for audio in SDL_AUDIODRIVER=dummy ""; do
    extra=()
    [ -n "$audio" ] && extra=("$audio")
    start_game "$dir" "$out" "$err" "${base_env[@]}" "${extra[@]}"
    wait_exit "$GAME_PID" 20   # at once when idle; a busy machine can take seconds
    [ "$EXIT_STATUS" -eq 1 ] || fail "exit status $EXIT_STATUS with no display (${audio:-no audio driver named}), expected 1"
    grep -q '^pondrith2: no display to show the game on' "$err" ||
      fail "no clear message on stderr (${audio:-no audio driver named})"
    strays=$(stray_lines "$out" | grep -Ev '^(Error|SDL Init failed): ' || true)
    [ -z "$strays" ] || fail "unexpected stdout: $strays"
    grep -Eq "$velocity_pattern" "$out" && fail "frames ran although nothing can be shown"
  done
  echo "no display: exit 1, stderr: $(grep '^pondrith2:' "$err")"
  ;;

x11-no-display)
  start_game "$dir" "$out" "$err" "${base_env[@]}" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
  wait_exit "$GAME_PID" 20
  [ "$EXIT_STATUS" -eq 1 ] || fail "exit status $EXIT_STATUS, expected 1"
  first=$(head -n 1 "$out")
  [[ "$first" == "SDL Init failed: "?* ]] || fail "stdout starts with '$first', not the SDL Init failed line"
  grep -q '^pondrith2: cannot open the game window' "$err" || fail "no stderr line about the window"
  echo "x11 without a display: '$first', exit 1"
  ;;

no-audio)
  start_game "$dir" "$out" "$err" "${base_env[@]}" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=nonexistent
  play_then_interrupt 100
  # Diagnostics come first, then only velocities.
  diag=$(awk -v pat="$velocity_pattern" '$0 ~ pat { exit } { print }' "$out")
  grep -q '^Error: ' <<<"$diag" || fail "no 'Error: ' line before the first frame"
  [ -z "$(grep -Ev '^(Error|SDL Init failed): ' <<<"$diag" || true)" ] || fail "unknown diagnostics: $diag"
  after=$(($(wc -l <<<"$diag") + 1))
  strays=$(tail -n +"$after" "$out" | head -n -1 | grep -Ev "$velocity_pattern" || true)
  [ -z "$strays" ] || fail "non-velocity lines after the first frame: $(head -n 3 <<<"$strays")"
  # Without a device no sound can be loaded; each one says so, and nothing else is said.
  others=$(grep -Ev '^pondrith2: could not load [a-z]+\.wav: ' "$err" || true)
  [ -z "$others" ] || fail "stderr beyond the sounds: $others"
  echo "no audio: $(wc -l <<<"$diag") diagnostic line(s), $(line_count "$out") lines in all, silent play, SIGINT -> 0"
  ;;

bad-settings)
  # Each file: the game plays (velocity lines, SIGINT -> 0), says on stderr what it
  # left out, and leaves the file as the player wrote it.
  settings="$E2E_DATA/Pondrith/pondrith2/settings.toml"
  mkdir -p "$(dirname "$settings")"
  said=()
  try_file() { # NAME EXPECTED-IN-STDERR (the file is in $settings)
    cp "$settings" "$E2E_TMP/as-written"
    : >"$err"
    start_game "$dir" "$out" "$err" "${base_env[@]}" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
    play_then_interrupt 30
    grep -q "^pondrith2: settings: .*$2" "$err" || fail "$1: stderr does not say '$2': $(head -c 300 "$err")"
    cmp -s "$settings" "$E2E_TMP/as-written" || fail "$1: the file was rewritten"
    said+=("$1: $(grep -c '^pondrith2: settings:' "$err") line(s)")
  }
  printf '[sound]\neffects_volume = 130\nambience_volume = 40\n[keyboard]\nmove_up = "Hyperspace"\nbogus = "W"\n' >"$settings"
  try_file "wrong in part" 'effects_volume must be'
  grep -q 'no key is called "Hyperspace"' "$err" || fail "wrong in part: the unknown key is not named"
  grep -q '"bogus"' "$err" || fail "wrong in part: the unknown name is not named"
  printf '[keyboard\nmove_up = "I"\n' >"$settings"
  try_file "does not parse" 'cannot be read'
  head -c 3000 /dev/urandom >"$settings"
  printf '\0' >>"$settings"
  try_file "not text" 'not text'
  head -c 1048576 /dev/zero | tr '\0' '#' >"$settings"
  try_file "a megabyte" 'larger than'

  # A data folder that cannot be made (its path runs through a plain file): said, and
  # the game plays with the defaults.
  : >"$E2E_TMP/plain-file"
  : >"$err"
  start_game "$dir" "$out" "$err" "${base_env[@]}" XDG_DATA_HOME="$E2E_TMP/plain-file/data" \
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
  play_then_interrupt 30
  grep -q '^pondrith2: settings: no folder to keep them in' "$err" || fail "no folder: stderr says $(head -c 300 "$err")"
  said+=("no folder: said")
  echo "bad settings: $(IFS=';'; echo "${said[*]}"); each played and ended with 0"
  ;;

*)
  fail "unknown case $CASE"
  ;;
esac
