#!/usr/bin/env bash
# tests/release/repro_test.sh [deb] [web] [windows] [linux]  (all four when none is named)
# The releases are built twice, from the same sources in two clones at different paths:
# this checkout (./package, which reuses its build folders) and a fresh clone of the
# same commit, with this checkout's uncommitted changes on top, in build-release/clone,
# checked out and built later, under another time zone, locale and umask. The dependency
# cache is shared. Every byte of every release must agree; with all four, SHA256SUMS
# must agree too and `sha256sum -c` must pass on it. Where two files differ, diffoscope
# shows where. The clone is removed after a pass and kept (and named) after a failure.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/tools/packages.sh"
"$root/tools/install-packages" "${release_packages[@]}"
kinds=("$@")
all_kinds=(deb web windows linux)
[ ${#kinds[@]} -gt 0 ] || kinds=("${all_kinds[@]}")
version="$("$root/tools/version")"

say() { echo "repro test: $*" >&2; }
build_releases() {  # in the current folder
  if [ ${#kinds[@]} -eq ${#all_kinds[@]} ]; then
    ./package all >/dev/null
  else
    local kind
    for kind in "${kinds[@]}"; do ./package "$kind" >/dev/null; done
  fi
}
releases() {  # the files to compare, relative to dist/
  local kind
  for kind in "${kinds[@]}"; do
    case $kind in
      deb) (cd "$1/dist" && ls pondrith2_"$version"_*.deb) ;;
      web) echo "pondrith2-$version-web.zip" ;;
      windows) echo "pondrith2-$version-win64.zip" ;;
      linux) echo "pondrith2-$version-linux-x86_64.tar.gz" ;;
      *) echo "repro test: no release called $kind" >&2; exit 2 ;;
    esac
  done
  [ ${#kinds[@]} -ne ${#all_kinds[@]} ] || echo SHA256SUMS
}

started=$SECONDS
say "building ${kinds[*]} in $root"
(cd "$root" && build_releases)
say "  $((SECONDS - started)) s"

# The second clone: the same commit, the same uncommitted changes and new files.
base="$root/build-release"
other="$base/clone"
rm -rf "$base"
mkdir -p "$base"
(
  umask 077
  git clone -q --no-checkout --no-hardlinks "$root" "$other"
  git -C "$other" checkout -q --detach "$(git -C "$root" rev-parse HEAD)"
  if ! git -C "$root" diff --quiet HEAD; then
    git -C "$root" diff --binary HEAD | git -C "$other" apply --binary
  fi
  git -C "$root" ls-files -z --others --exclude-standard | (cd "$root" && tar --null -T - -cf -) | tar -C "$other" -xf -
)
second=$SECONDS
say "building ${kinds[*]} again in $other (TZ, locale and umask of another builder)"
(cd "$other" && umask 077 && TZ=Pacific/Chatham LANG=fr_FR.UTF-8 LC_ALL= build_releases)
say "  $((SECONDS - second)) s"

differ=0
while read -r file; do
  if ! cmp -s "$root/dist/$file" "$other/dist/$file"; then
    differ=$((differ + 1))
    say "FAIL: dist/$file differs between the two builds"
    if command -v diffoscope >/dev/null; then
      diffoscope --text - "$root/dist/$file" "$other/dist/$file" 2>&1 | head -n 150 >&2 || true
    fi
  fi
done < <(releases "$root")
if [ ${#kinds[@]} -eq ${#all_kinds[@]} ]; then
  (cd "$root/dist" && sha256sum --quiet -c SHA256SUMS) || { say "FAIL: sha256sum -c SHA256SUMS"; differ=$((differ + 1)); }
fi
if [ "$differ" -ne 0 ]; then
  say "kept the second clone for a look: $other"
  exit 1
fi
rm -rf "$base"
say "$(releases "$root" | tr '\n' ' ')identical in both builds ($((SECONDS - started)) s)"
