#!/usr/bin/env bash
# The real game under valgrind's memcheck for a short headless run, stopped with
# SIGINT: no memory error and no definitely lost block may come from our code.
# usage: valgrind.sh BINARY ASSETS SUPPRESSIONS
set -euo pipefail
E2E_BINARY=$(realpath "$1")
ASSETS=$(realpath "$2")
SUPP=$(realpath "$3")
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

command -v valgrind >/dev/null || fail "valgrind is not installed (tools/packages.sh lists it)"

dir="$E2E_TMP/run"
out="$E2E_TMP/stdout"
err="$E2E_TMP/stderr"
log="$E2E_TMP/memcheck.log"
E2E_SHOW=("$out" "$err" "$log")
fresh_assets "$ASSETS" "$dir"

E2E_WRAP=(valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite
  --error-exitcode=99 --num-callers=40 --suppressions="$SUPP" --log-file="$log")
start_game "$dir" "$out" "$err" -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# Some frames with every pass, then Ctrl+C as a player would.
wait_until 600 has_lines "$out" 30 || fail "fewer than 30 frames under valgrind in 10 minutes"
kill -INT "$GAME_PID"
wait_exit "$GAME_PID" 300
frames=$(line_count "$out")

summary=$(grep -E 'ERROR SUMMARY|definitely lost:' "$log" || true)
if [ "$EXIT_STATUS" -ne 0 ]; then
  grep -E 'definitely lost in|Invalid|uninitialised|at 0x|by 0x' "$log" | head -n 60 >&2 || true
  fail "valgrind run ended with status $EXIT_STATUS (99: memcheck found errors): $summary"
fi
grep -q 'ERROR SUMMARY: 0 errors' "$log" || fail "memcheck reports errors: $summary"
echo "memcheck: $frames frames, SIGINT -> 0; $(grep -o 'ERROR SUMMARY: [0-9]* errors' "$log");" \
  "$(grep -o 'definitely lost: .*' "$log" || echo 'no leaks listed')"
