#!/usr/bin/env bash
# Installs Pondrith 2 the way a player or a packager would and checks the result.
#
#   install_check.sh MODE SOURCE_DIR BUILD_DIR TOOL [GENERATOR CXX_COMPILER], where
#   MODE and TOOL are
#     layout     cmake  files, modes and contents of an installed tree, icon sizes
#     desktop    cmake  the installed desktop entry and its icon
#     metainfo   cmake  the AppStream metadata for software centres
#     manual     cmake  the manual page renders cleanly and names what the game reads
#     launcher   cmake  the installed launcher: from elsewhere, by relative path, from its own
#                       folder, through PATH, moved and through a symlink; exit status
#     menu       cmake  the desktop entry's command, run as a menu runs it: nothing on stdout
#     deb        cpack  the .deb: control fields, file list, font link, unpacked and run
#     lintian    cpack  lintian on the .deb: no error and no warning (skipped, status 77,
#                       where lintian is not installed)
#     no-gtest   cmake  a fresh build with GoogleTest hidden builds and installs the game
#     pkg-config cmake  a fresh build with SDL2's CMake config files hidden finds SDL2 and
#                       its companions through pkg-config, then builds, installs and runs
#   The last two configure a new build tree with GENERATOR and CXX_COMPILER.
#
# Every install goes below a fresh temporary folder whose name contains spaces. The game
# runs headless (dummy video and audio drivers) and is stopped with SIGINT once it has
# drawn some frames; nothing here measures or depends on how long anything takes.
set -euo pipefail
# Job control: without it bash starts background commands with SIGINT ignored, and the
# game (which only catches SIGINT when it is not ignored) could never be interrupted.
set -m

mode=${1:?mode}
source=${2:?source dir}
build=${3:?build dir}
tool=${4:?cmake or cpack}
generator=${5:-}
compiler=${6:-}

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
note() { echo "-- $*"; }

work=$(mktemp -d "${TMPDIR:-/tmp}/pondrith2 install check.XXXXXX")
game_pid=
game_groups=()  # with job control each started game leads its own process group
cleanup() {
  local g
  for g in "${game_groups[@]}"; do kill -KILL -- "-$g" 2>/dev/null || true; done
  rm -rf -- "$work"
}
trap cleanup EXIT

# What the game opens from its working directory; the font first.
font=DelaGothicOne-Regular.ttf
system_font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
assets=("$font"
  player1.png player2.png player3.png bullet.png pool1.png pool2.png pool3.png
  fly1.png back.png spawn1.png spawn2.png death.png
  kill.wav shoot.wav spawn.wav damage.wav death.wav frog.wav)
icon_sizes=(16 22 24 32 48 64 128 256)
appstream_id=invalid.example.pondrith2

# Every file an install must produce, relative to the prefix. In the Debian layout the
# launcher is in games/ and the font is a link (listed by the deb check on its own).
expected_files() {  # expected_files [debian]
  local layout=${1:-plain} a s
  if [ "$layout" = debian ]; then echo games/pondrith2; else echo bin/pondrith2; fi
  echo libexec/pondrith2/pondrith2
  for a in "${assets[@]}"; do
    [ "$layout" = debian ] && [ "$a" = "$font" ] && continue
    echo "share/pondrith2/$a"
  done
  echo share/applications/pondrith2.desktop
  echo "share/metainfo/$appstream_id.metainfo.xml"
  for s in "${icon_sizes[@]}"; do echo "share/icons/hicolor/${s}x${s}/apps/pondrith2.png"; done
  echo share/man/man6/pondrith2.6.gz
  echo share/doc/pondrith2/copyright
  echo share/doc/pondrith2/changelog.gz
  echo share/doc/pondrith2/LICENSE
  echo share/doc/pondrith2/DelaGothicOne-Regular.LICENSE
}

# The project's version, as the build tree was configured with it.
project_version() {
  sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt"
}

# Compares two sorted lists of paths (files named $1 and $2), reporting the differences.
same_list() {
  local what=$1 want=$2 got=$3
  if ! diff -u "$want" "$got" >"$work/list.diff"; then
    fail "$what differs from what is expected (- expected, + found):"
    sed -n '3,$p' "$work/list.diff" | grep '^[-+]' >&2 || true
  fi
}

install_to() {  # install_to PREFIX
  if ! "$tool" --install "$build" --prefix "$1" >"$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    echo "FAIL: cmake --install into '$1' failed" >&2
    exit 1
  fi
}

# Width and height from a PNG header (IHDR follows the 8-byte signature).
png_size() {
  local sig
  sig=$(od -An -tx1 -N8 -- "$1" | tr -d ' \n')
  [ "$sig" = 89504e470d0a1a0a ] || { echo "not-a-png"; return; }
  od -An -tu4 --endian=big -j16 -N8 -- "$1" | awk '{print $1 "x" $2}'
}

# run_game NAME DIR CMD...: starts CMD in DIR headless, waits until the game has printed
# some velocity lines, interrupts it with SIGINT and checks how it ended. Sets game_status.
min_frames=20
run_game() {
  local name=$1 dir=$2
  shift 2
  local out="$work/$name.out" err="$work/$name.err"
  # Its settings in the scratch folder: no check reads or writes the user's.
  (cd -- "$dir" && exec env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME="$work/data" \
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$@") >"$out" 2>"$err" &
  game_pid=$!
  game_groups+=("$game_pid")
  # Poll for frames; the limit on rounds only stops a hung game from hanging the test.
  local frames=0 rounds=0
  while :; do
    frames=$(grep -cE '^-?([0-9]+\.?[0-9]*|\.[0-9]+)(e[-+]?[0-9]+)?$' "$out" || true)
    [ "$frames" -ge "$min_frames" ] && break
    if ! kill -0 "$game_pid" 2>/dev/null; then break; fi
    rounds=$((rounds + 1))
    if [ "$rounds" -ge 600 ]; then break; fi
    sleep 0.1
  done
  if [ "$frames" -lt "$min_frames" ]; then
    fail "$name: the game printed $frames velocity lines, not at least $min_frames"
    echo "   stdout (last lines):" >&2; tail -n 5 "$out" >&2 || true
    echo "   stderr:" >&2; cat "$err" >&2 || true
  fi
  if kill -0 "$game_pid" 2>/dev/null; then
    # The launcher must have replaced itself with the game, running in the assets folder.
    local exe cwd
    exe=$(readlink "/proc/$game_pid/exe" || true)
    cwd=$(readlink "/proc/$game_pid/cwd" || true)
    [ "$exe" = "$want_exe" ] || fail "$name: process $game_pid is '$exe', not the game '$want_exe' (no exec?)"
    [ "$cwd" = "$want_cwd" ] || fail "$name: the game runs in '$cwd', not in '$want_cwd'"
  fi
  stop_game "$name" "$err"
  note "$name: $frames velocity lines, exit status $game_status"
}

# stop_game NAME ERR: interrupts the game (when it still runs) with SIGINT and collects
# it; it must end with 0 and with nothing on ERR about files it could not load. Sets
# game_status.
stop_game() {
  local name=$1 err=$2 rounds=0
  if kill -0 "$game_pid" 2>/dev/null; then
    kill -INT "$game_pid"
    # The limit on rounds only keeps a game that ignores SIGINT from hanging the test.
    while kill -0 "$game_pid" 2>/dev/null && [ "$rounds" -lt 600 ]; do
      sleep 0.1
      rounds=$((rounds + 1))
    done
    if kill -0 "$game_pid" 2>/dev/null; then
      fail "$name: the game is still running after SIGINT"
      kill -KILL -- "-$game_pid" 2>/dev/null || true
    fi
  fi
  game_status=0
  wait "$game_pid" || game_status=$?
  game_pid=
  [ "$game_status" -eq 0 ] || fail "$name: exit status $game_status after SIGINT, expected 0"
  if grep -q 'could not load' "$err"; then
    fail "$name: the game could not load some of its files:"
    grep 'could not load' "$err" >&2
  fi
}

# The real location of a folder, as /proc reports it.
real() { (cd -P -- "$1" && pwd -P); }

# The number of write calls a process has made so far (into /dev/null too).
writes_of() { sed -n 's/^syscw: //p' "/proc/$1/io" 2>/dev/null; }

# run_menu NAME DIR CMD...: starts CMD in DIR headless the way a desktop menu does
# (stdin from /dev/null, stdout and stderr captured), lets it play for at least 3 s and
# at least 100 write calls (its velocity lines, which must go elsewhere), then checks
# that nothing reached stdout and interrupts it with SIGINT. Sets game_status.
run_menu() {
  local name=$1 dir=$2
  shift 2
  local out="$work/$name.out" err="$work/$name.err"
  (cd -- "$dir" && exec env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME="$work/data" \
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$@") </dev/null >"$out" 2>"$err" &
  game_pid=$!
  game_groups+=("$game_pid")
  # Wait until the launcher has become the game (bounded: a launcher that never
  # execs is reported below).
  local rounds=0 exe=
  while kill -0 "$game_pid" 2>/dev/null && [ "$rounds" -lt 600 ]; do
    exe=$(readlink "/proc/$game_pid/exe" || true)
    [ "$exe" = "$want_exe" ] && break
    sleep 0.1
    rounds=$((rounds + 1))
  done
  if [ "$exe" != "$want_exe" ]; then
    fail "$name: process $game_pid is '$exe', not the game '$want_exe'"
  else
    local start first now writes=0
    start=$(date +%s%N)
    first=$(writes_of "$game_pid")
    [ -n "$first" ] || fail "$name: cannot read /proc/$game_pid/io"
    rounds=0
    while kill -0 "$game_pid" 2>/dev/null && [ "$rounds" -lt 1200 ]; do
      now=$(date +%s%N)
      writes=$(( $(writes_of "$game_pid" || echo 0) - ${first:-0} ))
      [ $((now - start)) -ge 3000000000 ] && [ "$writes" -ge 100 ] && break
      sleep 0.1
      rounds=$((rounds + 1))
    done
    [ "$writes" -ge 100 ] || fail "$name: the game made $writes write calls while it played, not at least 100"
    local stdout_target
    stdout_target=$(readlink "/proc/$game_pid/fd/1" || true)
    [ "$stdout_target" = /dev/null ] || fail "$name: the game's stdout is '$stdout_target', not /dev/null"
    note "$name: $writes write calls into $stdout_target"
  fi
  kill -0 "$game_pid" 2>/dev/null || fail "$name: the game ended before it was interrupted"
  stop_game "$name" "$err"
  if [ -s "$out" ]; then
    fail "$name: $(wc -l <"$out") lines reached standard output, expected none:"
    head -n 5 "$out" >&2
  fi
  note "$name: $(wc -c <"$out") bytes on stdout, exit status $game_status"
}

# Packs the .deb into a fresh folder and sets deb to its path.
pack_deb() {
  command -v dpkg-deb >/dev/null || { echo "FAIL: dpkg-deb is missing" >&2; exit 1; }
  local pkgdir="$work/pack ages"
  if ! "$tool" --config "$build/CPackConfig.cmake" -G DEB -B "$pkgdir" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    echo "FAIL: cpack failed" >&2
    exit 1
  fi
  shopt -s nullglob
  local debs=("$pkgdir"/pondrith2_*.deb)
  shopt -u nullglob
  [ "${#debs[@]}" -eq 1 ] || { echo "FAIL: expected one pondrith2_*.deb, found ${#debs[@]}" >&2; exit 1; }
  deb=${debs[0]}
  note "built $(basename "$deb")"
}

# configure_fresh NAME CMAKE_ARGS...: configures a new build tree of the source (in a
# folder whose name has spaces) with this build's generator and compiler, builds it
# and installs it into a fresh prefix. Sets fresh_build and prefix.
configure_fresh() {
  local name=$1
  shift
  fresh_build="$work/$name build"
  prefix="$work/$name pre fix"
  local args=(-S "$source" -B "$fresh_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@")
  [ -n "$generator" ] && args+=(-G "$generator")
  [ -n "$compiler" ] && args+=(-DCMAKE_CXX_COMPILER="$compiler")
  if ! "$tool" "${args[@]}" >"$work/configure.log" 2>&1; then
    cat "$work/configure.log" >&2
    echo "FAIL: configuring with ${*} failed" >&2
    exit 1
  fi
  if ! "$tool" --build "$fresh_build" -j2 >"$work/build.log" 2>&1; then
    tail -n 40 "$work/build.log" >&2
    echo "FAIL: building with ${*} failed" >&2
    exit 1
  fi
  if ! "$tool" --install "$fresh_build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    echo "FAIL: installing the build made with ${*} failed" >&2
    exit 1
  fi
}

case $mode in
layout)
  prefix="$work/pre fix"
  install_to "$prefix"
  expected_files | sort >"$work/want"
  (cd -- "$prefix" && find . -type f -o -type l) | sed 's|^\./||' | sort >"$work/got"
  same_list "the installed tree" "$work/want" "$work/got"

  for f in bin/pondrith2 libexec/pondrith2/pondrith2; do
    [ -x "$prefix/$f" ] || fail "$f is not executable"
  done
  head -n 1 "$prefix/bin/pondrith2" | grep -qx '#!/bin/sh' || fail "bin/pondrith2 is not a /bin/sh script"
  grep -q '@[A-Z_]*@' "$prefix/bin/pondrith2" && fail "bin/pondrith2 still holds a @PLACEHOLDER@"
  sh -n "$prefix/bin/pondrith2" || fail "bin/pondrith2 has a shell syntax error"

  for a in "${assets[@]}"; do
    cmp -s -- "$source/assets/$a" "$prefix/share/pondrith2/$a" ||
      fail "share/pondrith2/$a differs from assets/$a"
  done
  cmp -s -- "$source/assets/DelaGothicOne-Regular.LICENSE" \
    "$prefix/share/doc/pondrith2/DelaGothicOne-Regular.LICENSE" ||
    fail "the font's licence is not the one in assets/"
  grep -q '^MIT License' "$prefix/share/doc/pondrith2/LICENSE" || fail "LICENSE is not the MIT licence"
  grep -qF 'Copyright (c) 2026 The Pondrith 2 developers' "$prefix/share/doc/pondrith2/LICENSE" ||
    fail "LICENSE lacks the project's copyright line"

  cmp -s -- "$source/cmake/copyright" "$prefix/share/doc/pondrith2/copyright" ||
    fail "share/doc/pondrith2/copyright is not cmake/copyright"
  head -n 1 "$prefix/share/doc/pondrith2/copyright" |
    grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
  # The changelog's newest entry is this version.
  top=$(gzip -dc -- "$prefix/share/doc/pondrith2/changelog.gz" | head -n 1)
  [[ $top == "pondrith2 ($(project_version)) "* ]] ||
    fail "the changelog's newest entry is '$top', not version $(project_version)"

  for s in "${icon_sizes[@]}"; do
    icon="$prefix/share/icons/hicolor/${s}x${s}/apps/pondrith2.png"
    [ -f "$icon" ] || continue
    got=$(png_size "$icon")
    [ "$got" = "${s}x${s}" ] || fail "the ${s}x${s} icon is $got"
  done
  ;;

metainfo)
  prefix="$work/pre fix"
  install_to "$prefix"
  metainfo="$prefix/share/metainfo/$appstream_id.metainfo.xml"
  command -v appstreamcli >/dev/null ||
    { echo "FAIL: appstreamcli is missing (Debian package appstream)" >&2; exit 1; }
  # No network here: the remote screenshot and homepage are not fetched.
  status=0
  appstreamcli validate --no-net --no-color "$metainfo" >"$work/validate" 2>&1 || status=$?
  if [ "$status" -ne 0 ] || grep -qE '^[EW]: ' "$work/validate"; then
    fail "appstreamcli validate reports errors or warnings (status $status):"
    cat "$work/validate" >&2
  fi
  grep -qF "<id>$appstream_id</id>" "$metainfo" || fail "the metainfo's id is not $appstream_id"
  # What it points at is really installed, and its release is this version.
  launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
  [ -n "$launchable" ] && [ -f "$prefix/share/applications/$launchable" ] ||
    fail "the metainfo launches '$launchable', which is not an installed desktop entry"
  grep -qF "<release version=\"$(project_version)\"" "$metainfo" ||
    fail "the metainfo has no release entry for version $(project_version)"
  grep -qF '<binary>pondrith2</binary>' "$metainfo" && [ -x "$prefix/bin/pondrith2" ] ||
    fail "the metainfo does not provide the installed pondrith2 program"
  # Software centres want an icon of at least 64 px; ours go to 256 px.
  for s in 64 128 256; do
    [ -f "$prefix/share/icons/hicolor/${s}x${s}/apps/pondrith2.png" ] || fail "no ${s}x${s} icon"
  done
  note "$(tr '\n' ' ' <"$work/validate")"
  ;;

manual)
  prefix="$work/pre fix"
  install_to "$prefix"
  page="$prefix/share/man/man6/pondrith2.6.gz"
  command -v man >/dev/null || { echo "FAIL: man is missing (Debian package man-db)" >&2; exit 1; }
  # Any complaint from groff about the page comes out on stderr.
  if ! MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$page" >"$work/man.txt" 2>"$work/man.err"; then
    fail "man could not render the page:"; cat "$work/man.err" >&2
  elif [ -s "$work/man.err" ]; then
    fail "man warns about the page:"; cat "$work/man.err" >&2
  fi
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS CONTROLS OUTPUT FILES 'EXIT STATUS'; do
    grep -qx "$section" "$work/man.txt" || fail "the manual page has no $section section"
  done
  # It names every file the game opens, and the launcher's one option.
  for a in "${assets[@]}" --quiet; do
    grep -qF -- "$a" "$work/man.txt" || fail "the manual page does not mention $a"
  done
  note "the manual page renders in $(wc -l <"$work/man.txt") lines"
  ;;

desktop)
  prefix="$work/pre fix"
  install_to "$prefix"
  entry="$prefix/share/applications/pondrith2.desktop"
  command -v desktop-file-validate >/dev/null ||
    { echo "FAIL: desktop-file-validate is missing (Debian package desktop-file-utils)" >&2; exit 1; }
  if ! desktop-file-validate "$entry" >"$work/validate" 2>&1 || [ -s "$work/validate" ]; then
    fail "desktop-file-validate complains:"; cat "$work/validate" >&2
  fi
  for kv in 'Type=Application' 'Name=Pondrith 2' 'Exec=pondrith2 --quiet' 'Icon=pondrith2' \
    'Terminal=false' 'Categories=Game;ArcadeGame;'; do
    grep -qxF -- "$kv" "$entry" || fail "the desktop entry lacks the line '$kv'"
  done
  # Exec and Icon name things that the install really provides.
  exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  icon_name=$(sed -n 's/^Icon=//p' "$entry")
  [ -x "$prefix/bin/$exec_name" ] || fail "Exec=$exec_name is not an installed program in bin/"
  for s in "${icon_sizes[@]}"; do
    [ -f "$prefix/share/icons/hicolor/${s}x${s}/apps/$icon_name.png" ] ||
      fail "Icon=$icon_name has no ${s}x${s} picture"
  done
  ;;

launcher)
  prefix="$work/pre fix"
  install_to "$prefix"
  elsewhere="$work/some where"
  mkdir -p "$elsewhere"

  want_exe="$(real "$prefix/libexec/pondrith2")/pondrith2"
  want_cwd=$(real "$prefix/share/pondrith2")
  run_game "launcher by absolute path" "$elsewhere" "$prefix/bin/pondrith2"
  run_game "launcher by relative path" "$prefix" ./bin/pondrith2

  # A relative path that a CDPATH with a decoy 'bin' could send astray.
  mkdir -p "$elsewhere/decoy/bin"
  run_game "launcher by relative path, CDPATH set" "$prefix" \
    env CDPATH="$elsewhere/decoy" bin/pondrith2
  run_game "launcher as 'sh pondrith2' in its own folder" "$prefix/bin" sh pondrith2
  run_game "launcher found on PATH" "$elsewhere" env PATH="$prefix/bin:$PATH" pondrith2

  # The whole tree moved somewhere else, started through a symlink in yet another folder.
  moved="$work/moved tree/new prefix"
  mkdir -p "$(dirname "$moved")"
  mv -- "$prefix" "$moved"
  ln -s "$moved/bin/pondrith2" "$elsewhere/pondrith2 link"
  want_exe="$(real "$moved/libexec/pondrith2")/pondrith2"
  want_cwd=$(real "$moved/share/pondrith2")
  run_game "moved tree through a symlink" "$elsewhere" "$elsewhere/pondrith2 link"

  # The game's own failure status comes back through the launcher: with a video driver
  # that does not exist it cannot open its window and exits 1.
  status=0
  (cd -- "$elsewhere" && XDG_DATA_HOME="$work/data" SDL_VIDEODRIVER=no-such-driver SDL_AUDIODRIVER=dummy \
    "$moved/bin/pondrith2") >"$work/nodriver.out" 2>"$work/nodriver.err" || status=$?
  [ "$status" -eq 1 ] || fail "with no usable video driver the launcher returned $status, expected the game's 1"
  grep -q '^pondrith2: cannot open the game window' "$work/nodriver.err" ||
    fail "with no usable video driver the game's own message is missing from stderr"
  note "no usable video driver: exit status $status"
  ;;

menu)
  prefix="$work/pre fix"
  install_to "$prefix"
  elsewhere="$work/some where"
  mkdir -p "$elsewhere"
  entry="$prefix/share/applications/pondrith2.desktop"
  # The command as a menu runs it: the Exec line split into words, field codes such
  # as %f dropped, the program looked up on PATH.
  exec_line=$(sed -n 's/^Exec=//p' "$entry")
  read -r -a words <<<"$exec_line"
  command_words=()
  for w in "${words[@]}"; do
    [[ $w == %? ]] || command_words+=("$w")
  done
  want_exe="$(real "$prefix/libexec/pondrith2")/pondrith2"
  run_menu "desktop entry's command ($exec_line)" "$elsewhere" \
    env PATH="$prefix/bin:$PATH" "${command_words[@]}"
  # From a terminal the same launcher still prints the velocity line every frame.
  want_cwd=$(real "$prefix/share/pondrith2")
  run_game "launcher from a terminal" "$elsewhere" env PATH="$prefix/bin:$PATH" pondrith2
  ;;

deb)
  pack_deb

  field() { dpkg-deb -f "$deb" "$1"; }
  [ "$(field Package)" = pondrith2 ] || fail "Package is '$(field Package)'"
  [ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
  [ "$(field Maintainer)" = 'Pondrith 2 developers <pondrith2@example.invalid>' ] ||
    fail "Maintainer is '$(field Maintainer)'"
  [ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
    fail "Architecture is '$(field Architecture)', this machine is $(dpkg --print-architecture)"
  [ -n "$(field Description)" ] || fail "the package has no Description"
  [ "$(field Version)" = "$(project_version)" ] || fail "Version is '$(field Version)', not $(project_version)"
  depends=$(field Depends)
  # The package names alone, one a line: "a (>= 1), b | c" gives a, b, c.
  printf '%s\n' "$depends" | tr ',|' '\n\n' | sed 's/(.*)//; s/^ *//; s/ *$//' | sort >"$work/deps"
  for pkg in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 fonts-dejavu-core; do
    grep -qxF "$pkg" "$work/deps" || fail "Depends lacks $pkg: $depends"
  done
  twice=$(uniq -d "$work/deps" | tr '\n' ' ')
  [ -z "$twice" ] || fail "Depends names these packages more than once: $twice($depends)"
  note "Depends: $depends"

  # The file list: exactly the Debian layout under /usr, with the right modes.
  dpkg-deb -c "$deb" >"$work/contents"
  awk '$1 ~ /^-/ {print $6}' "$work/contents" | sed 's|^\./usr/||' | sort >"$work/got"
  expected_files debian | sort >"$work/want"
  same_list "the package's file list (below /usr)" "$work/want" "$work/got"
  for f in games/pondrith2 libexec/pondrith2/pondrith2; do
    grep -qE "^-rwxr-xr-x root/root .* \./usr/$f\$" "$work/contents" ||
      fail "/usr/$f is not -rwxr-xr-x root/root in the package"
  done

  # The one link: the font, pointing at fonts-dejavu-core's DejaVu Sans Bold.
  awk '$1 ~ /^[^d-]/ {print $6, $7, $8}' "$work/contents" >"$work/links"
  want_link="./usr/share/pondrith2/$font -> ../fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
  [ "$(cat "$work/links")" = "$want_link" ] ||
    fail "the package's links are '$(tr '\n' ';' <"$work/links")', expected only '$want_link'"
  [ "$(realpath -m "/usr/share/pondrith2/../fonts/truetype/dejavu/DejaVuSans-Bold.ttf")" = "$system_font" ] ||
    fail "the font link does not lead to $system_font"
  # That file is the very font the source tree and the plain install carry.
  if [ -f "$system_font" ]; then
    cmp -s -- "$source/assets/$font" "$system_font" ||
      fail "assets/$font is not the same file as $system_font"
  else
    fail "$system_font is missing (Debian package fonts-dejavu-core)"
  fi

  # Unpacked anywhere (here: a scratch root with spaces), it runs from that place,
  # with the font where its dependency puts it.
  root="$work/scratch root"
  dpkg -x "$deb" "$root"
  mkdir -p "$root/usr/share/fonts/truetype/dejavu"
  ln -s "$system_font" "$root/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
  elsewhere="$work/some where"
  mkdir -p "$elsewhere"
  want_exe="$(real "$root/usr/libexec/pondrith2")/pondrith2"
  want_cwd=$(real "$root/usr/share/pondrith2")
  run_game "unpacked package" "$elsewhere" "$root/usr/games/pondrith2"
  ;;

lintian)
  if ! command -v lintian >/dev/null; then
    echo "SKIP: lintian is not installed (Debian package lintian; ./check installs it)"
    exit 77
  fi
  pack_deb
  # Errors and warnings fail; informational and pedantic tags are listed for the record.
  # Status 1 is "tags at the --fail-on levels were found"; anything else but 0 means
  # lintian could not do its work.
  status=0
  lintian --no-cfg --fail-on error,warning --info --pedantic --display-experimental \
    "$deb" >"$work/lintian" 2>&1 || status=$?
  if [ "$status" -ne 0 ] || grep -qE '^[EW]: ' "$work/lintian"; then
    fail "lintian reports errors or warnings, or failed (status $status):"
    grep -vE '^[IPX]: ' "$work/lintian" >&2 || true
  fi
  note "lintian: $(grep -cE '^[EW]: ' "$work/lintian" || true) errors and warnings;" \
    "other tags: $(grep -E '^[IPX]: ' "$work/lintian" | cut -d' ' -f1,3 | sort -u | tr '\n' ' ')"
  ;;

no-gtest)
  configure_fresh "no-gtest" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
  grep -qx 'BUILD_TESTING:BOOL=OFF' "$fresh_build/CMakeCache.txt" ||
    fail "without GoogleTest the tests were not turned off: $(grep '^BUILD_TESTING' "$fresh_build/CMakeCache.txt")"
  grep -qF 'GoogleTest not found' "$work/configure.log" || fail "configure did not say that GoogleTest is missing"
  [ -e "$fresh_build/tests/pondrith2_tests" ] && fail "the test runner was built without GoogleTest"
  expected_files | sort >"$work/want"
  (cd -- "$prefix" && find . -type f -o -type l) | sed 's|^\./||' | sort >"$work/got"
  same_list "the installed tree" "$work/want" "$work/got"
  ;;

pkg-config)
  hide=()
  for p in SDL2 SDL2_image SDL2_mixer SDL2_ttf; do hide+=("-DCMAKE_DISABLE_FIND_PACKAGE_$p=ON"); done
  configure_fresh "pkg-config" -DBUILD_TESTING=OFF "${hide[@]}"
  for p in SDL2:sdl2 SDL2_image:SDL2_image SDL2_mixer:SDL2_mixer SDL2_ttf:SDL2_ttf; do
    grep -qF -- "${p%%:*}: pkg-config module ${p#*:} " "$work/configure.log" ||
      fail "configure did not find ${p%%:*} through pkg-config"
  done
  grep -E '^-- SDL2' "$work/configure.log" | while read -r line; do note "${line#-- }"; done
  # The game links the four libraries, and it runs.
  needed=$(readelf -d "$fresh_build/pondrith2" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')
  for lib in libSDL2-2.0.so libSDL2_image-2.0.so libSDL2_mixer-2.0.so libSDL2_ttf-2.0.so; do
    [[ $needed == *"$lib"* ]] || fail "the game does not link $lib (it needs: $needed)"
  done
  elsewhere="$work/some where"
  mkdir -p "$elsewhere"
  want_exe="$(real "$prefix/libexec/pondrith2")/pondrith2"
  want_cwd=$(real "$prefix/share/pondrith2")
  run_game "game built through pkg-config" "$elsewhere" "$prefix/bin/pondrith2"
  ;;

*)
  echo "unknown mode '$mode'" >&2
  exit 2
  ;;
esac

if [ "$failures" -ne 0 ]; then
  echo "$mode: $failures check(s) failed" >&2
  exit 1
fi
echo "$mode: all checks passed"
