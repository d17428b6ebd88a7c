# The part the browser's and Windows' dependency builds share (tools/web/build-deps,
# tools/windows/build-deps source this file): which Debian source packages go in and at
# which versions, fetching them with an apt of our own, the licences that ship with
# them, and a cache folder made whole or not at all, one build at a time.
#
# Nothing here writes outside the cache folder: the Debian sources come through a
# private apt configuration and state in "$deps_cache/apt" (deb-src entries derived
# from the machine's own deb entries of the Debian archive; any other repository is
# left out, said on stderr); the machine's keys, its apt.conf and its dpkg status are
# only read, and apt verifies the archive's signatures as it always does.
# shellcheck shell=bash

deps_cache="${XDG_CACHE_HOME:-$HOME/.cache}/pondrith2"
deps_tools="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# SOURCE:DEV:SHORT - the Debian source package, the -dev package whose installed version
# names the version wanted, and the short name the build scripts use.
deps_sources=(libsdl2:libsdl2-dev:sdl2 libsdl2-image:libsdl2-image-dev:sdl2-image
  libsdl2-mixer:libsdl2-mixer-dev:sdl2-mixer libsdl2-ttf:libsdl2-ttf-dev:sdl2-ttf
  freetype:libfreetype-dev:freetype harfbuzz:libharfbuzz-dev:harfbuzz)

deps_say() { echo "build-deps: $*" >&2; }
deps_fail() { deps_say "$*"; exit 1; }

# deps_version[SHORT]=VERSION: the installed version of each, until deps_fetch finds the
# archive offers another.
declare -gA deps_version=()
deps_versions_installed() {
  local s src dev short v
  for s in "${deps_sources[@]}"; do
    IFS=: read -r src dev short <<<"$s"
    v="$(dpkg-query -W -f='${source:Version}' "$dev" 2>/dev/null || true)"
    [ -n "$v" ] || deps_fail "$dev is not installed (tools/packages.sh lists it)"
    deps_version[$short]="$v"
  done
}

# The versions as a cache-folder name part: sdl2-V-sdl2-image-V-...
deps_key() {
  local s src dev short key=""
  for s in "${deps_sources[@]}"; do
    IFS=: read -r src dev short <<<"$s"
    key="$key${key:+-}$short-${deps_version[$short]}"
  done
  echo "$key"
}

# --- the private apt ------------------------------------------------------------------
# Where the machine's apt keeps its entries, and the Release files it fetched for them
# (only read; the tests hand in stand-ins).
deps_apt_etc="${deps_apt_etc:-/etc/apt}"
deps_apt_lists="${deps_apt_lists:-/var/lib/apt/lists}"
deps_apt_dir="$deps_cache/apt"
deps_apt_options() {
  local opts=(-o "Dir::Etc::SourceList=$deps_apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$deps_apt_dir/sources.list.d"
    -o "Dir::State=$deps_apt_dir/state" -o "Dir::State::status=/var/lib/dpkg/status"
    -o "Dir::Cache=$deps_apt_dir/cache" -o "Dir::Log=$deps_apt_dir/log"
    -o Debug::NoLocking=1)
  # As root apt downloads as the user _apt, who cannot enter a home folder such as
  # /root; apt would fall back to root with a warning, so it is asked to directly.
  [ "$(id -u)" -ne 0 ] || opts+=(-o APT::Sandbox::User=root)
  printf '%s\n' "${opts[@]}"
}

# deps_apt_list_name URI SUITE: the name apt gives, in its lists, to the Release files
# of that entry (less "InRelease"/"Release"): the address without its scheme and user,
# a few characters quoted as %xx, "/" made "_".
deps_apt_list_name() {
  local path="${1%/}/dists/$2/" out="" c i
  [[ $2 != */ ]] || path="${1%/}/$2"  # a flat repository's suite is its folder
  path="${path#*:}" && path="${path#//}"
  [[ ${path%%/*} != *@* ]] || path="${path#*@}"
  for ((i = 0; i < ${#path}; i++)); do
    c="${path:i:1}"
    case $c in
      /) out+=_ ;;
      [][\\\|{}\<\>\"^~_=!@#\$%\&*] | [[:space:]]) out+="$(printf '%%%02x' "'$c")" ;;
      *) out+=$c ;;
    esac
  done
  echo "$out"
}

# deps_apt_debian URI SUITE...: whether the entry is the distribution's own archive,
# Debian's or (where the game is built on Ubuntu, whose -dev packages name Ubuntu's
# versions) Ubuntu's. Its host is debian.org or ubuntu.com or one under them
# (deb.debian.org, security.debian.org, ftp.XX.debian.org, archive.ubuntu.com...), or it
# is a mirror under a name of its own: the Release file the machine's apt fetched from
# it says "Origin: Debian" or "Origin: Ubuntu". Any other repository is left out:
# it may carry no sources at all (apt-get update would fail on its deb-src entry), or
# sources of its own under Debian's names, which are not the ones whose licences and
# versions the releases name.
deps_apt_debian() {
  local uri=$1 host suite f
  shift
  host="${uri#*://}"
  if [ "$host" != "$uri" ]; then
    host="${host%%/*}" && host="${host##*@}" && host="${host%:*}"
    case ${host,,} in debian.org | *.debian.org | ubuntu.com | *.ubuntu.com) return 0 ;; esac
  fi
  for suite; do
    for f in "$deps_apt_lists/$(deps_apt_list_name "$uri" "$suite")"{InRelease,Release}; do
      [ -f "$f" ] && grep -qxE 'Origin: (Debian|Ubuntu)' "$f" && return 0
    done
  done
  return 1
}

# URI as a message shows it: without a user and password.
deps_apt_shown() {
  if [[ $1 =~ ^([^/]*//)[^/]*@(.*)$ ]]; then echo "${BASH_REMATCH[1]}${BASH_REMATCH[2]}"; else echo "$1"; fi
}

# One deb822 stanza of FILE (its lines after FILE): again with Types: deb-src and only
# the URIs of the Debian archive, when it is an enabled deb entry with any.
deps_apt_stanza() {
  local file=$1 line field="" types="" uris="" suites="" components="" enabled=yes u kept=() skip=0 words
  shift
  for line; do
    if [[ $line =~ ^([A-Za-z0-9-]+):[[:space:]]*(.*)$ ]]; then
      field="${BASH_REMATCH[1],,}"
      case $field in
        types) types="${BASH_REMATCH[2]}" ;; uris) uris="${BASH_REMATCH[2]}" ;;
        suites) suites="${BASH_REMATCH[2]}" ;; components) components="${BASH_REMATCH[2]}" ;;
        enabled) enabled="${BASH_REMATCH[2],,}" ;;
      esac
    elif [[ $line =~ ^[[:space:]] ]]; then  # a field's next line
      case $field in
        types) types+=" $line" ;; uris) uris+=" $line" ;; suites) suites+=" $line" ;;
        components) components+=" $line" ;;
      esac
    fi
  done
  [[ " ${types//$'\t'/ } " == *" deb "* ]] && [ "$enabled" != no ] || return 0
  for u in $uris; do
    # shellcheck disable=SC2086  # the suites, one word each
    if deps_apt_debian "$u" $suites; then
      kept+=("$u")
      read -ra words <<<"$(deps_apt_shown "$u") $suites $components"
      deps_apt_asked+=("${words[*]} ($file)")
    else
      deps_say "asking no sources of $(deps_apt_shown "$u") ($file): not the distribution's archive"
    fi
  done
  [ ${#kept[@]} -gt 0 ] || return 0
  for line; do
    if [[ $line =~ ^([A-Za-z0-9-]+): ]]; then
      skip=0
      case ${BASH_REMATCH[1],,} in
        types) echo "Types: deb-src"; skip=1 ;;
        uris) echo "URIs: ${kept[*]}"; skip=1 ;;
        *) printf '%s\n' "$line" ;;
      esac
    elif [[ $line =~ ^[[:space:]] ]]; then
      [ "$skip" = 1 ] || printf '%s\n' "$line"
    else
      printf '%s\n' "$line"
    fi
  done
  echo
}

# The machine's deb entries of the Debian archive, both formats, repeated as deb-src in
# our own folder (each one left out said on stderr); deps_apt_asked lists them for the
# messages.
deps_apt_sources() {
  local d="$deps_apt_dir/sources.list.d" f line lines re options uri suite rest words
  deps_apt_asked=()
  rm -rf "$d" && mkdir -p "$d" "$deps_apt_dir/state/lists/partial" "$deps_apt_dir/cache/archives/partial" "$deps_apt_dir/log"
  : >"$deps_apt_dir/sources.list"
  for f in "$deps_apt_etc"/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    lines=()
    while IFS= read -r line || [ -n "$line" ]; do
      [[ $line != \#* ]] || continue
      if [[ $line =~ ^[[:space:]]*$ ]]; then
        [ ${#lines[@]} -eq 0 ] || deps_apt_stanza "$f" "${lines[@]}"
        lines=()
      else
        lines+=("$line")
      fi
    done <"$f" >>"$d/deb-src.sources"
    [ ${#lines[@]} -eq 0 ] || deps_apt_stanza "$f" "${lines[@]}" >>"$d/deb-src.sources"
  done
  # deb [OPTIONS] URI SUITE [COMPONENT...]
  re='^[[:space:]]*deb[[:space:]]+(\[[^]]*\][[:space:]]*)?([^[:space:]]+)[[:space:]]+([^[:space:]#]+)(.*)$'
  for f in "$deps_apt_etc/sources.list" "$deps_apt_etc"/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    while IFS= read -r line || [ -n "$line" ]; do
      [[ $line =~ $re ]] || continue
      options="${BASH_REMATCH[1]}" uri="${BASH_REMATCH[2]}" suite="${BASH_REMATCH[3]}" rest="${BASH_REMATCH[4]}"
      if deps_apt_debian "$uri" "$suite"; then
        echo "deb-src $options$uri $suite$rest"
        read -ra words <<<"$(deps_apt_shown "$uri") $suite ${rest%%#*}"
        deps_apt_asked+=("${words[*]} ($f)")
      else
        deps_say "asking no sources of $(deps_apt_shown "$uri") ($f): not the distribution's archive"
      fi
    done <"$f" >>"$d/deb-src.list"
  done
  [ ${#deps_apt_asked[@]} -gt 0 ] ||
    deps_fail "this machine's apt has no entries of the Debian archive ($deps_apt_etc/sources.list, $deps_apt_etc/sources.list.d/) to take Debian's sources from"
}

# The deb-src entries asked, for a message: "URI SUITES (FILE); ...".
deps_apt_asked_text() {
  local text
  text="$(printf '%s; ' "${deps_apt_asked[@]}")"
  echo "${text%; }"
}

deps_apt() {  # apt-get or apt-cache, under the private configuration
  local tool=$1; shift
  local opts; mapfile -t opts < <(deps_apt_options)
  "$tool" "${opts[@]}" "$@"
}

# Fetches the lists of the Debian sources offered, then each source package into
# DIR/SHORT (a link to the unpacked tree). Where the archive no longer offers the
# installed version, the one it offers is taken, said on stderr, and deps_version
# updated (so the cache folder's name carries it).
deps_fetch() {
  local dir=$1 s src dev short offered pick log apt_lock
  # The browser's and Windows' builds share the private apt: one at a time.
  mkdir -p "$deps_apt_dir"
  exec {apt_lock}>"$deps_apt_dir.lock"
  flock "$apt_lock"
  deps_apt_sources
  deps_say "fetching the lists of Debian's sources into $deps_apt_dir (apt-get update)"
  log="$deps_apt_dir/log/update.log"
  deps_apt apt-get -qq update >"$log" 2>&1 ||
    { cat "$log" >&2; deps_fail "apt-get update of the deb-src entries failed (above); they were: $(deps_apt_asked_text)"; }
  if grep -E '^E: ' "$log" >&2; then
    deps_fail "apt-get update of the deb-src entries reported the errors above; they were: $(deps_apt_asked_text)"
  fi
  # A warning (a component a suite lacks, a list apt could not fetch this time) is
  # shown and the fetch goes on: apt uses no list it could not verify, and a source
  # package it then cannot find stops the fetch below, named with the entries asked.
  sed -n 's/^W: /build-deps: apt-get update warns: /p' "$log" >&2
  for s in "${deps_sources[@]}"; do
    IFS=: read -r src dev short <<<"$s"
    offered="$(deps_apt apt-cache showsrc "$src" 2>/dev/null | sed -n 's/^Version: //p' | sort -u)"
    [ -n "$offered" ] || deps_fail "the Debian archive offers no source package $src in the deb-src entries asked: $(deps_apt_asked_text)"
    if ! grep -qxF "${deps_version[$short]}" <<<"$offered"; then
      pick="$(deps_newest $offered)"
      deps_say "the archive no longer offers $src ${deps_version[$short]} (the installed $dev's); building $pick, the version it offers"
      deps_version[$short]="$pick"
    fi
  done
  mkdir -p "$dir"
  for s in "${deps_sources[@]}"; do
    IFS=: read -r src dev short <<<"$s"
    mkdir -p "$dir/pkg-$short"
    log="$dir/fetch-$short.log"
    (cd "$dir/pkg-$short" && deps_apt apt-get source -qq "$src=${deps_version[$short]}") >"$log" 2>&1 ||
      { cat "$log" >&2; deps_fail "apt-get source $src=${deps_version[$short]} failed (above); the deb-src entries asked: $(deps_apt_asked_text)"; }
    ln -s "$(find "$dir/pkg-$short" -mindepth 1 -maxdepth 1 -type d)" "$dir/$short"
    [ -d "$dir/$short/" ] || deps_fail "apt-get source $src unpacked no folder"
  done
  exec {apt_lock}>&-
}

deps_newest() {
  local best=$1 v
  shift
  for v in "$@"; do dpkg --compare-versions "$v" gt "$best" && best=$v; done
  echo "$best"
}

# --- the licences -----------------------------------------------------------------------
# deps_licences SRC DEST NAME...: the licence of each named library, from the sources it
# is built from, into DEST/NAME.txt, with VERSIONS.txt naming the source packages. A
# licence that is not found or comes out empty stops the build.
deps_licences() {
  local src=$1 dest=$2 name s dev short
  shift 2
  mkdir -p "$dest"
  for name in "$@"; do
    case $name in
      SDL2) cp "$src/sdl2/LICENSE.txt" "$dest/$name.txt" ;;
      SDL2_image) cp "$src/sdl2-image/LICENSE.txt" "$dest/$name.txt" ;;
      SDL2_mixer) cp "$src/sdl2-mixer/LICENSE.txt" "$dest/$name.txt" ;;
      SDL2_ttf) cp "$src/sdl2-ttf/LICENSE.txt" "$dest/$name.txt" ;;
      FreeType-FTL) cp "$src/freetype/docs/FTL.TXT" "$dest/$name.txt" ;;
      HarfBuzz) cp "$src/harfbuzz/COPYING" "$dest/$name.txt" ;;
      stb_image)  # SDL2_image decodes PNG with its copy of stb_image, whose licence closes the file
        { head -n 1 "$src/sdl2-image/stb_image.h" | sed 's#^/\* *##'; echo
          sed -n '/^This software is available under 2 licenses/,/^\*\//p' "$src/sdl2-image/stb_image.h" | sed '$d'
        } >"$dest/$name.txt"
        grep -q 'Permission is hereby granted' "$dest/$name.txt" || : >"$dest/$name.txt" ;;
      zlib)  # the inflate code inside FreeType (src/gzip), licensed in its zlib.h
        { echo "The zlib inflate code inside FreeType (src/gzip):"; echo
          sed -n '/^  Copyright (C)/,/madler/p' "$src/freetype/src/gzip/zlib.h"
        } >"$dest/$name.txt"
        grep -q 'misrepresented' "$dest/$name.txt" || : >"$dest/$name.txt" ;;
      *) deps_fail "no licence known for $name" ;;
    esac
    [ -s "$dest/$name.txt" ] || deps_fail "the licence of $name was not found in its sources"
  done
  for s in "${deps_sources[@]}"; do
    IFS=: read -r _ dev short <<<"$s"
    echo "${s%%:*} ${deps_version[$short]} (Debian source package)"
  done >"$dest/VERSIONS.txt"
}

# --- the cache folder ---------------------------------------------------------------------
# deps_cached NAME: prints the folder and succeeds when NAME is built and complete.
deps_cached() {
  [ -f "$deps_cache/$1/done" ] && echo "$deps_cache/$1"
}

# deps_build KIND NAME_FUNCTION BUILD_FUNCTION: one build of KIND at a time (flock on
# the cache's KIND.lock; a second waits, then finds the first one's folder). The build
# runs in a fresh folder of the cache (BUILD_FUNCTION WORK OUT, OUT to be filled), moved
# into place under the name NAME_FUNCTION gives once it is done; a failed one leaves
# nothing behind. Prints the folder.
deps_build() {
  local kind=$1 name_of=$2 build=$3 name
  mkdir -p "$deps_cache"
  exec {deps_lock}>"$deps_cache/$kind.lock"
  if ! flock -n "$deps_lock"; then
    deps_say "another build of the $kind dependencies is running; waiting for it"
    flock "$deps_lock"
  fi
  name="$($name_of)"
  deps_cached "$name" && return 0
  # What a build killed outright left behind (none of them runs: the lock is ours).
  rm -rf "$deps_cache/.$kind-build."*
  deps_work="$(mktemp -d "$deps_cache/.$kind-build.XXXXXX")"
  trap 'rm -rf "$deps_work"' EXIT
  trap 'exit 130' INT TERM HUP  # so that the folder goes then too
  mkdir -p "$deps_work/out"
  deps_fetch "$deps_work/src"
  name="$($name_of)"  # the versions the archive offered
  deps_cached "$name" && return 0
  "$build" "$deps_work" "$deps_work/out"
  # The prefix's own text files (pkg-config, CMake) name the folder they were built in:
  # given the one they are moved to.
  { grep -rlIZ -- "$deps_work/out" "$deps_work/out" || true; } | xargs -0r sed -i "s#$deps_work/out#$deps_cache/$name#g"
  touch "$deps_work/out/done"
  rm -rf "${deps_cache:?}/$name"  # an old folder without "done" is an unfinished one
  mv -T "$deps_work/out" "$deps_cache/$name"
  rm -rf "$deps_work"
  echo "$deps_cache/$name"
}

# The same bytes from any cache folder and at any time: no build path in what is
# compiled (a fixed stand-in for the work folder) and no time stamps.
deps_reproducible_env() {
  export SOURCE_DATE_EPOCH=0 TZ=UTC LC_ALL=C.UTF-8
  umask 022
  deps_prefix_map="-ffile-prefix-map=$1=/pondrith2-deps"
}
