#!/usr/bin/env bash
# One asset file spoilt four ways - missing, empty, cut to half its size, replaced
# by seeded random bytes of the same size. Each time the game (headless) must start,
# play for at least two seconds, say on stderr in one line which file failed, and
# end with 0 on SIGINT.
# usage: bad_asset.sh BINARY ASSETS E2ETOOL FILE
set -euo pipefail
E2E_BINARY=$(realpath "$1")
ASSETS=$(realpath "$2")
TOOL=$(realpath "$3")
FILE=$4
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

[ -f "$ASSETS/$FILE" ] || fail "no $FILE in $ASSETS"
size=$(stat -c %s "$ASSETS/$FILE")
seed=$(cksum <<<"$FILE" | cut -d ' ' -f 1)   # the same bytes on every run

spoil() { # VARIANT PATH
  case "$1" in
  missing) rm -f "$2" ;;
  empty) : >"$2" ;;
  half) head -c "$((size / 2))" "$ASSETS/$FILE" >"$2" ;;
  random) "$TOOL" noise "$2" "$size" "$seed" ;;
  esac
}

# Every asset name but this one: none of them may be complained about.
others=()
for f in "$ASSETS"/*.png "$ASSETS"/*.wav "$ASSETS"/*.ttf; do
  [ "$(basename "$f")" = "$FILE" ] || others+=("$(basename "$f")")
done

for variant in missing empty half random; do
  dir="$E2E_TMP/$variant"
  out="$E2E_TMP/$variant.stdout"
  err="$E2E_TMP/$variant.stderr"
  E2E_SHOW=("$out" "$err")
  fresh_assets "$ASSETS" "$dir"
  spoil "$variant" "$dir/$FILE"

  started=$(now_ms)
  start_game "$dir" "$out" "$err" -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
  # Two seconds of play, and frames to show for them.
  played_two_seconds() {
    alive "$GAME_PID" || fail "$FILE $variant: the game ended by itself"
    [ $(($(now_ms) - started)) -ge 2000 ] && has_lines "$out" 10
  }
  wait_until 60 played_two_seconds || fail "$FILE $variant: fewer than 10 frames in 60 s"
  kill -INT "$GAME_PID"
  wait_exit "$GAME_PID" 10
  [ "$EXIT_STATUS" -eq 0 ] || fail "$FILE $variant: exit status $EXIT_STATUS after SIGINT"

  strays=$(stray_lines "$out")
  [ -z "$strays" ] || fail "$FILE $variant: stdout holds more than velocities: $(head -n 3 <<<"$strays")"
  naming=$(grep -cF "$FILE" "$err" || true)
  [ "$naming" -eq 1 ] || fail "$FILE $variant: $naming stderr lines name the file, expected 1"
  grep -q "^pondrith2: could not load $FILE: " "$err" || fail "$FILE $variant: not the game's own load failure line"
  for other in "${others[@]}"; do
    if grep -qF "$other" "$err"; then fail "$FILE $variant: stderr blames $other too"; fi
  done
  # Beside the game's line only libpng may speak up (it reports damaged data itself).
  extra=$(grep -vF "$FILE" "$err" | grep -v '^libpng ' || true)
  [ -z "$extra" ] || fail "$FILE $variant: unexpected stderr: $extra"
  printf '%s %-7s: %5d frames, stderr: %s\n' "$FILE" "$variant" "$(line_count "$out")" "$(grep -F "$FILE" "$err")"
done
