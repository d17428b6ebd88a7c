#!/usr/bin/env bash
# The dependency cache folder (tools/deps.sh's deps_build), with a stand-in build of a
# second each and no fetch:
#   - a failed build leaves nothing in the cache but the lock;
#   - two builds at once: one builds, the other waits and takes its folder;
#   - what a build killed outright left behind goes with the next build;
#   - the prefix's text files name the folder the build was moved to.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/pondrith2-cache-test.XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cat >"$work/stand-in" <<'SCRIPT'
set -euo pipefail
source "$1/tools/deps.sh"
deps_fetch() { mkdir -p "$1"; }
name() { echo stand-in-1; }
build() {
  echo "$$" >>"$XDG_CACHE_HOME/builds"
  sleep 1
  mkdir -p "$2/prefix"
  echo "prefix=$2/prefix" >"$2/prefix/stand-in.pc"
  [ "${STAND_IN_FAILS:-0}" = 0 ]
}
deps_build stand-in name build
SCRIPT
export XDG_CACHE_HOME="$work/cache"
cache="$XDG_CACHE_HOME/pondrith2"
contents() { (cd "$cache" && ls -A | tr '\n' ' '); }

STAND_IN_FAILS=1 bash "$work/stand-in" "$root" >/dev/null 2>&1 && fail "a failed build reported success"
[ "$(contents)" = "stand-in.lock " ] || fail "a failed build left: $(contents)"

mkdir -p "$cache/.stand-in-build.killed/out"  # as a build killed with SIGKILL leaves it
rm -f "$XDG_CACHE_HOME/builds"
bash "$work/stand-in" "$root" >"$work/first" 2>/dev/null &
first=$!
bash "$work/stand-in" "$root" >"$work/second" 2>/dev/null || fail "the second build failed"
wait "$first" || fail "the first build failed"
[ "$(wc -l <"$XDG_CACHE_HOME/builds")" -eq 1 ] || fail "two builds at once built $(wc -l <"$XDG_CACHE_HOME/builds") times, not once"
[ "$(cat "$work/first")" = "$cache/stand-in-1" ] && [ "$(cat "$work/second")" = "$cache/stand-in-1" ] ||
  fail "the two builds printed '$(cat "$work/first")' and '$(cat "$work/second")', not $cache/stand-in-1"
[ -f "$cache/stand-in-1/done" ] || fail "the folder is not marked done"
[ "$(contents)" = "stand-in-1 stand-in.lock " ] || fail "the cache holds: $(contents)"
grep -qx "prefix=$cache/stand-in-1/prefix" "$cache/stand-in-1/prefix/stand-in.pc" ||
  fail "the .pc file names $(cat "$cache/stand-in-1/prefix/stand-in.pc")"

[ "$failures" -eq 0 ] || { echo "cache test: $failures failure(s)" >&2; exit 1; }
echo "cache test: failed, concurrent and killed builds leave the cache whole"
