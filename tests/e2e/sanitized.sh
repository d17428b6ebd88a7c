#!/usr/bin/env bash
# The game built with AddressSanitizer and UBSan, run headless for a few seconds of
# real frames and stopped with SIGINT: it must end with 0, and neither sanitizer may
# report anything. Leaks inside system libraries (see the suppression file) are not
# ours to mend; a leak anywhere in the game's own code still fails.
# usage: sanitized.sh BINARY ASSETS LSAN_SUPPRESSIONS
set -euo pipefail
E2E_BINARY=$(realpath "$1")
ASSETS=$(realpath "$2")
SUPP=$(realpath "$3")
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

dir="$E2E_TMP/run"
out="$E2E_TMP/stdout"
err="$E2E_TMP/stderr"
E2E_SHOW=("$err")
fresh_assets "$ASSETS" "$dir"

start_game "$dir" "$out" "$err" -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  ASAN_OPTIONS=detect_leaks=1:exitcode=86 LSAN_OPTIONS="suppressions=$SUPP:print_suppressions=1" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
started=$(now_ms)
# A few seconds of play, with frames to show for them.
played() {
  alive "$GAME_PID" || fail "the game ended by itself"
  [ $(($(now_ms) - started)) -ge 3000 ] && has_lines "$out" 100
}
wait_until 120 played || fail "fewer than 100 frames within 120 s"
kill -INT "$GAME_PID"
wait_exit "$GAME_PID" 60

reports=$(grep -E 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$err" || true)
if [ "$EXIT_STATUS" -ne 0 ] || [ -n "$reports" ]; then
  grep -E 'ERROR|SUMMARY|runtime error|#[0-9]+ ' "$err" | head -n 60 >&2 || true
  fail "sanitized game: exit status $EXIT_STATUS after SIGINT${reports:+; $(head -n 1 <<<"$reports")}"
fi
strays=$(stray_lines "$out")
[ -z "$strays" ] || fail "stdout holds more than velocities: $(head -n 3 <<<"$strays")"
# LeakSanitizer lists the suppressions it used ("count bytes pattern") at exit.
suppressed=$(awk '/Suppressions used:/ { on = 1; next } on && $3 != "" && $1 ~ /^[0-9]+$/ { printf "%s%s (%s bytes)", sep, $3, $2; sep = ", " }' "$err")
echo "sanitized game: $(line_count "$out") frames, SIGINT -> 0, no sanitizer report; suppressed leaks: ${suppressed:-none}"
