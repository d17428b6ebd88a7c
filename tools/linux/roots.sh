# Bare Debian roots made with debootstrap, kept in the dependency cache: the Debian 11
# root the Linux tarball is built in (its glibc 2.31 is the oldest the tarball then
# needs) and the bare roots of Debian 11 and 12 it is played in by its test.
# tools/linux/build-deps, tools/linux/package and tests/linux/tarball-test source this.
#
# A root is made once, from the Debian archive this machine's apt already uses (its
# address read from the machine's own entries, as tools/deps.sh reads them), into
#   ${XDG_CACHE_HOME:-$HOME/.cache}/pondrith2/root-SUITE-NAME-<key>/
# where the key covers the suite, the archive's address, the packages and how it is made:
# a change to any of them makes a new root. Whole or not at all, one at a time.
# shellcheck shell=bash

roots_here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../deps.sh
source "$roots_here/../deps.sh"

# The machine's own Debian archive: the first URI of a deb entry for the machine's own
# release (not its -security or -updates suites) that is Debian's archive.
roots_mirror() {
  local codename f uri suites
  codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
  [ -n "$codename" ] || deps_fail "/etc/os-release names no VERSION_CODENAME"
  {
    for f in "$deps_apt_etc"/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      # One stanza a record: its deb URIs, a tab, its suites.
      awk 'BEGIN { RS = ""; FS = "\n" } {
        types = uris = suites = ""; enabled = "yes"
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^#/) continue
          if (tolower($i) ~ /^types:/) types = substr($i, 7)
          if (tolower($i) ~ /^uris:/) uris = substr($i, 6)
          if (tolower($i) ~ /^suites:/) suites = substr($i, 8)
          if (tolower($i) ~ /^enabled:/) enabled = tolower(substr($i, 9))
        }
        if ((" " types " ") ~ / deb / && enabled !~ /no/) { n = split(uris, u, " "); for (j = 1; j <= n; j++) print u[j] "\t" suites }
      }' "$f"
    done
    for f in "$deps_apt_etc/sources.list" "$deps_apt_etc"/sources.list.d/*.list; do
      [ -f "$f" ] || continue
      sed -nE 's/^[[:space:]]*deb[[:space:]]+(\[[^]]*\][[:space:]]*)?([^[:space:]]+)[[:space:]]+([^[:space:]#]+).*/\2\t\3/p' "$f"
    done
  } | while IFS=$'\t' read -r uri suites; do
    # shellcheck disable=SC2086  # the suites, one word each
    [[ " $suites " == *" $codename "* ]] && deps_apt_debian "$uri" $suites && { echo "${uri%/}"; break; }
  done
}

# roots_make SUITE NAME PACKAGE...: prints the folder of a minbase root of SUITE with
# the PACKAGEs installed by its own apt, making it first if the cache lacks it.
roots_make() {
  local suite=$1 name=$2 mirror key dir work lock log
  shift 2
  mirror="$(roots_mirror)"
  [ -n "$mirror" ] || deps_fail "this machine's apt names no Debian archive ($deps_apt_etc) to make a $suite root from"
  key="$( { echo "$suite $mirror"; printf '%s\n' "$@"; declare -f roots_make; } | sha256sum | cut -c1-10)"
  dir="$deps_cache/root-$suite-$name-$key"
  [ -f "$dir/.done" ] && { echo "$dir"; return 0; }
  mkdir -p "$deps_cache"
  exec {lock}>"$deps_cache/root-$suite-$name.lock"
  flock "$lock"
  if [ ! -f "$dir/.done" ]; then
    rm -rf "$deps_cache/.root-$suite-$name."*  # what a killed run left behind
    work="$(mktemp -d "$deps_cache/.root-$suite-$name.XXXXXX")"
    log="$work.log"
    deps_say "making a bare Debian $suite root ($name) from $mirror (debootstrap; once, into the cache)"
    if ! debootstrap --variant=minbase --keyring=/usr/share/keyrings/debian-archive-keyring.gpg \
      "$suite" "$work" "$mirror" >"$log" 2>&1; then
      tail -n 20 "$log" >&2; rm -rf "$work"
      deps_fail "debootstrap could not make the $suite root (the end of its log is above)"
    fi
    if [ $# -gt 0 ] && ! roots_run "$work" env DEBIAN_FRONTEND=noninteractive \
      apt-get install -y -q --no-install-recommends "$@" >>"$log" 2>&1; then
      tail -n 20 "$log" >&2; rm -rf "$work"
      deps_fail "the $suite root ($name) could not install: $*"
    fi
    roots_run "$work" apt-get clean >/dev/null 2>&1 || true
    # Mount points the runs use (roots_run): the machine's X and Wayland sockets, a
    # folder handed in.
    mkdir -p "$work/tmp/.X11-unix" "$work/run/pondrith2" "$work/mnt/pondrith2"
    touch "$work/.done"
    rm -rf "$dir" "$log"
    mv -T "$work" "$dir"
  fi
  exec {lock}>&-
  echo "$dir"
}

# roots_run ROOT COMMAND...: COMMAND inside ROOT, in a mount namespace of its own, so
# that whatever it binds (ROOTS_BIND: "OUTSIDE:INSIDE ...") goes with it, the root in
# the cache left as it was. The PID stays the command's own (no fork on the way in):
# roots_enter_argv prints the words that go before COMMAND, for a caller that starts
# it itself.
roots_enter_script='
  root=$1; n=$2; shift 2
  while [ "$n" -gt 0 ]; do
    outside=${1%%:*}; inside=${1#*:}; shift; n=$((n - 1))
    mkdir -p "$root$inside" && mount --bind "$outside" "$root$inside" || exit 125
  done
  mount -t proc proc "$root/proc" 2>/dev/null || true
  cd "$root" && exec chroot "$root" "$@"'
roots_enter_argv() {  # ROOT: each word ended by a NUL
  local pair binds=()
  for pair in ${ROOTS_BIND:-}; do binds+=("$pair"); done
  printf '%s\0' unshare --mount --propagation private -- /bin/sh -c "$roots_enter_script" roots-run "$1" "${#binds[@]}"
  [ ${#binds[@]} -eq 0 ] || printf '%s\0' "${binds[@]}"
}
roots_run() {
  local root=$1 enter
  shift
  mapfile -t -d '' enter < <(roots_enter_argv "$root")
  "${enter[@]}" "$@"
}
