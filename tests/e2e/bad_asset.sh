#!/usr/bin/env bash
# One asset file spoilt in turn by each variant of a table, and the game (headless)
# started on it. The "damaged" table (the default): missing, empty, cut to half its
# size, replaced by seeded random bytes of the same size. The "hostile" table: what
# would hang or sink a loader that hands anything to its library - a directory, a
# symlink loop, a symlink to /dev/zero, a named pipe with no writer, and by kind a
# PNG declaring 30000 x 30000 pixels (a real one, and a header alone) or a WAV at
# 1 Hz. Each time the game must start, play for at least two seconds, say on stderr
# in one line which file failed (for a hostile file, also why), and end with 0 on
# SIGINT; a hostile file must also not hold up the first frame nor make the game
# grow past a bound.
# usage: bad_asset.sh BINARY ASSETS E2ETOOL FILE [damaged|hostile]
set -euo pipefail
E2E_BINARY=$(realpath "$1")
ASSETS=$(realpath "$2")
TOOL=$(realpath "$3")
FILE=$4
TABLE=${5:-damaged}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

[ -f "$ASSETS/$FILE" ] || fail "no $FILE in $ASSETS"
size=$(stat -c %s "$ASSETS/$FILE")
seed=$(cksum <<<"$FILE" | cut -d ' ' -f 1)   # the same bytes on every run

# The game normally shows its first frame well within a second and peaks near 100 MB
# resident; the files of the hostile table took 9 s to for ever and up to 3.6 GB.
first_frame_seconds=15
max_resident_kb=$((300 * 1024))

case "$TABLE" in
damaged) variants=(missing empty half random) ;;
hostile)
  variants=(directory symlink-loop dev-zero named-pipe)
  case "$FILE" in
  *.png) variants+=(declared-huge-png real-huge-png) ;;
  *.wav) variants+=(wav-at-1hz) ;;
  esac
  ;;
*) fail "unknown table $TABLE" ;;
esac

# Why the game must say it refused a hostile file (a pattern for grep -E).
reason_for() { # VARIANT
  case "$1" in
  directory) echo 'Is a directory$' ;;
  symlink-loop) echo 'Too many levels of symbolic links$' ;;
  dev-zero) echo 'not a regular file but a character device$' ;;
  named-pipe) echo 'not a regular file but a named pipe$' ;;
  *-huge-png) echo 'declares 30000 x 30000 pixels, more than 4096$' ;;
  wav-at-1hz) echo '1 Hz, outside 8000 to 192000 Hz$' ;;
  *) echo '' ;;
  esac
}

spoil() { # VARIANT PATH
  case "$1" in
  missing) rm -f "$2" ;;
  empty) : >"$2" ;;
  half) head -c "$((size / 2))" "$ASSETS/$FILE" >"$2" ;;
  random) "$TOOL" noise "$2" "$size" "$seed" ;;
  directory) rm -f "$2" && mkdir "$2" ;;
  symlink-loop) ln -sfn "$(basename "$2")" "$2" ;;
  dev-zero) ln -sfn /dev/zero "$2" ;;
  named-pipe) rm -f "$2" && mkfifo "$2" ;;
  declared-huge-png) "$TOOL" flatpng "$2" 30000 30000 1 ;;
  real-huge-png) "$TOOL" flatpng "$2" 30000 30000 30000 ;;   # about 110 KB
  wav-at-1hz) "$TOOL" wav "$2" 1 2 32500 ;;                   # 130 KB of stereo
  esac
}

# Every asset name but this one: none of them may be complained about.
others=()
for f in "$ASSETS"/*.png "$ASSETS"/*.wav "$ASSETS"/*.ttf; do
  [ "$(basename "$f")" = "$FILE" ] || others+=("$(basename "$f")")
done

for variant in "${variants[@]}"; do
  dir="$E2E_TMP/$variant"
  out="$E2E_TMP/$variant.stdout"
  err="$E2E_TMP/$variant.stderr"
  E2E_SHOW=("$out" "$err")
  fresh_assets "$ASSETS" "$dir"
  spoil "$variant" "$dir/$FILE"

  started=$(now_ms)
  start_game "$dir" "$out" "$err" -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
  if [ "$TABLE" = hostile ]; then
    first_frame() {
      alive "$GAME_PID" || fail "$FILE $variant: the game ended by itself"
      has_lines "$out" 1
    }
    wait_until "$first_frame_seconds" first_frame || fail "$FILE $variant: no first frame within $first_frame_seconds s"
    first_ms=$(($(now_ms) - started))
  fi
  # Two seconds of play, and frames to show for them.
  played_two_seconds() {
    alive "$GAME_PID" || fail "$FILE $variant: the game ended by itself"
    [ $(($(now_ms) - started)) -ge 2000 ] && has_lines "$out" 10
  }
  wait_until 60 played_two_seconds || fail "$FILE $variant: fewer than 10 frames in 60 s"
  # The most it ever held in memory, read while it still runs.
  peak_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$GAME_PID/status")
  [ "$peak_kb" -le "$max_resident_kb" ] || fail "$FILE $variant: $peak_kb kB resident at its peak, more than $max_resident_kb"
  kill -INT "$GAME_PID"
  wait_exit "$GAME_PID" 10
  [ "$EXIT_STATUS" -eq 0 ] || fail "$FILE $variant: exit status $EXIT_STATUS after SIGINT"

  strays=$(stray_lines "$out")
  [ -z "$strays" ] || fail "$FILE $variant: stdout holds more than velocities: $(head -n 3 <<<"$strays")"
  naming=$(grep -cF "$FILE" "$err" || true)
  [ "$naming" -eq 1 ] || fail "$FILE $variant: $naming stderr lines name the file, expected 1"
  grep -q "^pondrith2: could not load $FILE: " "$err" || fail "$FILE $variant: not the game's own load failure line"
  reason=$(reason_for "$variant")
  if [ -n "$reason" ]; then
    grep -Eq "^pondrith2: could not load $FILE: $reason" "$err" || fail "$FILE $variant: the reason given is not /$reason/"
  fi
  for other in "${others[@]}"; do
    if grep -qF "$other" "$err"; then fail "$FILE $variant: stderr blames $other too"; fi
  done
  # Beside the game's line only libpng may speak up (it reports damaged data itself).
  extra=$(grep -vF "$FILE" "$err" | grep -v '^libpng ' || true)
  [ -z "$extra" ] || fail "$FILE $variant: unexpected stderr: $extra"
  printf '%s %-17s: %5d frames%s, peak %6d kB, stderr: %s\n' "$FILE" "$variant" "$(line_count "$out")" \
    "${first_ms:+, first after $first_ms ms}" "$peak_kb" "$(grep -F "$FILE" "$err")"
done
