#!/usr/bin/env bash
# One ./package at a time in a clone (tools/package-lock.sh), with stand-in builds in a
# stand-in clone, then the real entry points:
#   - two at once: the second says it waits and starts only once the first has ended;
#   - one run inside another (./package all runs the four) does not wait for itself;
#   - what a build leaves running does not hold the lock after the build ends;
#   - ./package deb|web|windows|linux|all and tools/windows/package --tests wait, saying so,
#     while their clone's lock is held, and take it before anything else (copies of
#     them in a stand-in clone, where what follows the lock builds nothing).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d "$root/build-release-lock.XXXXXX")"
started=()  # process groups of ours still to end
cleanup() {
  local g
  for g in "${started[@]}"; do kill -- "-$g" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
unset PONDRITH_PACKAGE_LOCKED
# wait_for COMMAND...: until it succeeds, for at most a minute (a busy machine is slow).
wait_for() {
  local i
  for ((i = 0; i < 600; i++)); do "$@" && return 0; sleep 0.1; done
  return 1
}
# start LOG COMMAND...: COMMAND in a process group of its own, stderr in LOG; its id in $!.
start() {
  local log=$1
  shift
  setsid "$@" 2>"$log" &
  started+=($!)
}

clone="$work/clone"
mkdir -p "$clone"
# A stand-in build: writes "NAME start" to the log, waits for go-NAME, writes "NAME end";
# with a CHILD, runs it (taking the lock again) in between; with BACKGROUND, leaves a
# process running.
cat >"$clone/stand-in" <<'EOF'
#!/usr/bin/env bash
set -euo pipefail
clone="$(cd "$(dirname "$0")" && pwd)"
source "$PACKAGE_LOCK"
package_lock "$clone" "$0" "$@"
echo "$1 start" >>"$clone/log"
[ "${2:-}" != child ] || "$0" "$1-child"
[ "${2:-}" != background ] || { sleep 300 & echo $! >"$clone/background.pid"; }
until [ -e "$clone/go-$1" ]; do sleep 0.1; done
echo "$1 end" >>"$clone/log"
EOF
chmod +x "$clone/stand-in"
export PACKAGE_LOCK="$root/tools/package-lock.sh"
log_is() { [ "$(cat "$clone/log" 2>/dev/null)" = "$1" ]; }
log_text() { tr '\n' ',' <"$clone/log" 2>/dev/null || true; }

# Two at once.
start "$work/a.err" "$clone/stand-in" A
a=$!
wait_for log_is "A start" || fail "the first stand-in build did not start"
start "$work/b.err" "$clone/stand-in" B
b=$!
wait_for grep -qs 'another ./package is running in .*; waiting for it to end' "$work/b.err" ||
  fail "the second run did not say it waits: $(cat "$work/b.err")"
touch "$clone/go-B"
log_is "A start" || fail "the second run started while the first ran: $(log_text)"
touch "$clone/go-A"
if wait_for grep -qsx "B end" "$clone/log"; then
  wait "$a" || fail "the first run failed: $(cat "$work/a.err")"
  wait "$b" || fail "the second run failed: $(cat "$work/b.err")"
fi
log_is "$(printf 'A start\nA end\nB start\nB end')" || fail "the runs overlapped or did not end: $(log_text)"
! grep -q waiting "$work/a.err" || fail "the first run said it waits: $(cat "$work/a.err")"

# One inside another.
rm -f "$clone/log"
touch "$clone/go-C" "$clone/go-C-child"
timeout 60 "$clone/stand-in" C child 2>"$work/c.err" || fail "a run inside another did not end (waiting for itself?): $(cat "$work/c.err")"
log_is "$(printf 'C start\nC-child start\nC-child end\nC end')" || fail "the run inside another: $(log_text)"

# What a build leaves running.
touch "$clone/go-D"
timeout 60 "$clone/stand-in" D background 2>"$work/d.err" || fail "the run leaving a process failed: $(cat "$work/d.err")"
flock -n "$clone" true || fail "a process the build left running holds the lock"
[ ! -s "$clone/background.pid" ] || kill "$(cat "$clone/background.pid")" 2>/dev/null || true

# The real entry points, copied into a stand-in clone whose tools/packages.sh and
# tools/version (the first things they run after taking the lock) only note that they
# were reached: nothing is built, whatever the lock does.
real="$work/real"
mkdir -p "$real/tools/deb" "$real/tools/web" "$real/tools/windows" "$real/tools/linux"
for f in package tools/package-lock.sh tools/deb/package tools/web/package tools/windows/package tools/linux/package; do cp -p "$root/$f" "$real/$f"; done
printf '%s\n' 'echo "$0 $*" >>"$(dirname "${BASH_SOURCE[0]}")/../past-the-lock"; exit 3' >"$real/tools/packages.sh"
cp "$real/tools/packages.sh" "$real/tools/version" && chmod +x "$real/tools/version"
past() { [ -s "$real/past-the-lock" ]; }
waits_or_past() { grep -qs 'another ./package is running in .*; waiting for it to end' "$1" || past; }
start "$work/holder.err" flock "$real" bash -c "touch '$work/held'; until [ -e '$work/release' ]; do sleep 0.1; done"
holder=$!
wait_for test -e "$work/held" || fail "the test could not take the stand-in clone's lock"
runs=("package deb" "package web" "package windows" "package linux" "package all" "tools/windows/package --tests")
for i in "${!runs[@]}"; do
  # shellcheck disable=SC2086  # the script and its arguments
  start "$work/run-$i.err" "$real"/${runs[i]}
  wait_for waits_or_past "$work/run-$i.err"
  grep -qs 'another ./package is running in .*; waiting for it to end' "$work/run-$i.err" && ! past ||
    fail "./${runs[i]} did not wait for the lock: $(cat "$real/past-the-lock" "$work/run-$i.err" 2>/dev/null | head -c 300)"
  rm -f "$real/past-the-lock"
  kill -- "-$!" 2>/dev/null || kill "$!" 2>/dev/null || true
  wait "$!" 2>/dev/null || true
done
touch "$work/release"
wait "$holder" || true
# Once the lock is free, each goes on at once (here into the stand-in's packages.sh).
for i in "${!runs[@]}"; do
  # shellcheck disable=SC2086  # the script and its arguments
  timeout 60 "$real"/${runs[i]} 2>/dev/null && status=0 || status=$?
  [ "$status" = 3 ] && past || fail "./${runs[i]} did not go on once the lock was free (status $status)"
  rm -f "$real/past-the-lock"
done

[ "$failures" -eq 0 ] || { echo "lock test: $failures failure(s)" >&2; exit 1; }
echo "lock test: one ./package at a time in a clone; the second waits, saying so"
