#!/usr/bin/env bash
# The Debian sources are fetched the way tools/web/build-deps and tools/windows/build-deps
# fetch them (tools/deps.sh), into an empty cache folder, and:
#   - each source package arrives unpacked and its licences are found, non-empty;
#   - nothing outside that cache folder changed: the machine's apt configuration, its
#     package lists, its downloaded packages and dpkg's status are the same, file for
#     file and byte for byte, before and after (as root too, where apt could write them);
#   - where the installed version is no longer offered, the offered one is built, said
#     on stderr and named in the cache folder's name.
# Needs the network to the Debian archive, as apt-get source does.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d "$root/build-release-fetch.XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# What apt and dpkg keep: every file's name, type, size, mode, time and link; the
# contents of the configuration, the lists and the status too (the downloaded packages
# in /var/cache/apt, often gigabytes, by name, size and time only).
snapshot() {
  find /etc/apt /var/lib/apt /var/cache/apt /var/lib/dpkg/status -xdev -printf '%p %y %s %m %T@ %l\n' 2>/dev/null |
    LC_ALL=C sort
  find /etc/apt /var/lib/apt /var/lib/dpkg/status -xdev -type f -readable -print0 2>/dev/null |
    LC_ALL=C sort -z | xargs -0r sha256sum
}
snapshot >"$work/before"

export XDG_CACHE_HOME="$work/cache"
source "$root/tools/deps.sh"
deps_versions_installed
installed_key="$(deps_key)"
deps_fetch "$work/src" 2>"$work/fetch.log" || { cat "$work/fetch.log" >&2; fail "deps_fetch failed"; }
for s in "${deps_sources[@]}"; do
  IFS=: read -r src _ short <<<"$s"
  [ -d "$work/src/$short/" ] && [ -n "$(ls "$work/src/$short/")" ] || fail "$src was not fetched and unpacked into $work/src/$short"
done
(deps_licences "$work/src" "$work/licences" SDL2 SDL2_image stb_image SDL2_mixer SDL2_ttf FreeType-FTL zlib) ||
  fail "the licences were not all found"
for f in "$work"/licences/*.txt; do [ -s "$f" ] || fail "$f is empty"; done
[ "$(ls "$work/licences" | wc -l)" -eq 8 ] || fail "expected 7 licences and VERSIONS.txt, found: $(ls "$work/licences")"
[ -n "$(ls "$deps_apt_dir/state/lists/"*Sources* 2>/dev/null)" ] || fail "no lists of sources in the private apt state $deps_apt_dir"
# The versions fetched are the installed ones while the archive offers them.
if ! grep -q 'no longer offers' "$work/fetch.log"; then
  [ "$(deps_key)" = "$installed_key" ] || fail "the versions changed without a word: $installed_key -> $(deps_key)"
fi

# An installed version the archive no longer offers: the offered one is taken and said.
deps_sources=(libsdl2-ttf:libsdl2-ttf-dev:sdl2-ttf)
deps_version[sdl2-ttf]="0.0.1-0"
if deps_fetch "$work/old" 2>"$work/old.log"; then
  grep -q 'no longer offers libsdl2-ttf 0.0.1-0' "$work/old.log" ||
    fail "taking another version than the installed one was not said on stderr: $(cat "$work/old.log")"
  [ "${deps_version[sdl2-ttf]}" != "0.0.1-0" ] && [[ "$(deps_key)" == *"sdl2-ttf-${deps_version[sdl2-ttf]}"* ]] ||
    fail "the offered version is not in the cache name: $(deps_key)"
  [ -d "$work/old/sdl2-ttf/" ] || fail "the offered version of libsdl2-ttf was not fetched"
else
  cat "$work/old.log" >&2
  fail "the fetch failed where the installed version is not offered"
fi

# Neither fetch touched the machine.
snapshot >"$work/after"
if ! cmp -s "$work/before" "$work/after"; then
  fail "the fetch changed files outside its cache folder:"
  diff "$work/before" "$work/after" | head -n 20 >&2
fi
rest="$(find "$work/cache" -mindepth 1 -maxdepth 2 | sed "s#^$work/cache/##" | LC_ALL=C sort | tr '\n' ' ')"
[ "$rest" = "pondrith2 pondrith2/apt pondrith2/apt.lock " ] || fail "the fetch left more than its apt folder in the cache: $rest"

[ "$failures" -eq 0 ] || { echo "fetch test: $failures failure(s)" >&2; exit 1; }
echo "fetch test: the Debian sources fetched and their licences found; nothing outside the cache changed"
