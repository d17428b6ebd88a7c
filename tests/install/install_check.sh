#!/usr/bin/env bash
# Installs Pondrith 2 the way a player or a packager would and checks the result.
#
#   install_check.sh MODE SOURCE_DIR BUILD_DIR TOOL, where MODE and TOOL are
#     layout   cmake   files, modes and contents of an installed tree
#     desktop  cmake   the installed desktop entry and its icon
#     launcher cmake   the installed launcher: from elsewhere, by relative path, from its own
#                      folder, through PATH, moved and through a symlink; exit status
#     deb      cpack   the .deb: control fields, file list, unpacked somewhere and run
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

# What the game opens from its working directory.
assets=(DelaGothicOne-Regular.ttf
  player1.png player2.png player3.png bullet.png pool1.png pool2.png pool3.png
  fly1.png back.png spawn1.png spawn2.png death.png
  kill.wav shoot.wav spawn.wav damage.wav death.wav frog.wav)
icon_sizes=(48 64 128)

# Every regular file an install must produce, relative to the prefix.
expected_files() {
  echo bin/pondrith2
  echo libexec/pondrith2/pondrith2
  local a s
  for a in "${assets[@]}"; do echo "share/pondrith2/$a"; done
  echo share/applications/pondrith2.desktop
  for s in "${icon_sizes[@]}"; do echo "share/icons/hicolor/${s}x${s}/apps/pondrith2.png"; done
  echo share/doc/pondrith2/LICENSE
  echo share/doc/pondrith2/DelaGothicOne-Regular.LICENSE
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
  (cd -- "$dir" && exec env -u DISPLAY -u WAYLAND_DISPLAY \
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
    kill -INT "$game_pid"
    # As above, the limit on rounds only keeps a game that ignores SIGINT from hanging
    # the test.
    rounds=0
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
  note "$name: $frames velocity lines, exit status $game_status"
}

# The real location of a folder, as /proc reports it.
real() { (cd -P -- "$1" && pwd -P); }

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

  for s in "${icon_sizes[@]}"; do
    icon="$prefix/share/icons/hicolor/${s}x${s}/apps/pondrith2.png"
    [ -f "$icon" ] || continue
    got=$(png_size "$icon")
    [ "$got" = "${s}x${s}" ] || fail "the ${s}x${s} icon is $got"
  done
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
  for kv in 'Type=Application' 'Name=Pondrith 2' 'Exec=pondrith2' 'Icon=pondrith2' \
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
  (cd -- "$elsewhere" && SDL_VIDEODRIVER=no-such-driver SDL_AUDIODRIVER=dummy \
    "$moved/bin/pondrith2") >"$work/nodriver.out" 2>"$work/nodriver.err" || status=$?
  [ "$status" -eq 1 ] || fail "with no usable video driver the launcher returned $status, expected the game's 1"
  grep -q '^pondrith2: cannot open the game window' "$work/nodriver.err" ||
    fail "with no usable video driver the game's own message is missing from stderr"
  note "no usable video driver: exit status $status"
  ;;

deb)
  command -v dpkg-deb >/dev/null || { echo "FAIL: dpkg-deb is missing" >&2; exit 1; }
  pkgdir="$work/pack ages"
  if ! "$tool" --config "$build/CPackConfig.cmake" -G DEB -B "$pkgdir" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    echo "FAIL: cpack failed" >&2
    exit 1
  fi
  shopt -s nullglob
  debs=("$pkgdir"/pondrith2_*.deb)
  [ "${#debs[@]}" -eq 1 ] || { echo "FAIL: expected one pondrith2_*.deb, found ${#debs[@]}" >&2; exit 1; }
  deb=${debs[0]}
  note "built $(basename "$deb")"

  field() { dpkg-deb -f "$deb" "$1"; }
  [ "$(field Package)" = pondrith2 ] || fail "Package is '$(field Package)'"
  [ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
  [ "$(field Maintainer)" = 'Pondrith 2 developers <pondrith2@example.invalid>' ] ||
    fail "Maintainer is '$(field Maintainer)'"
  [ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
    fail "Architecture is '$(field Architecture)', this machine is $(dpkg --print-architecture)"
  [ -n "$(field Description)" ] || fail "the package has no Description"
  depends=$(field Depends)
  # The package names alone, one a line: "a (>= 1), b | c" gives a, b, c.
  printf '%s\n' "$depends" | tr ',|' '\n\n' | sed 's/(.*)//; s/^ *//; s/ *$//' | sort -u >"$work/deps"
  for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0; do
    grep -qxF "$lib" "$work/deps" || fail "Depends lacks $lib: $depends"
  done
  note "Depends: $depends"

  # The file list: exactly the installed tree, under /usr, with the right modes.
  dpkg-deb -c "$deb" >"$work/contents"
  awk '$1 ~ /^-/ {print $6}' "$work/contents" | sed 's|^\./usr/||' | sort >"$work/got"
  expected_files | sort >"$work/want"
  same_list "the package's file list (below /usr)" "$work/want" "$work/got"
  awk '$1 ~ /^[^d-]/ {print}' "$work/contents" | grep . && fail "the package holds links or special files"
  for f in bin/pondrith2 libexec/pondrith2/pondrith2; do
    grep -qE "^-rwxr-xr-x root/root .* \./usr/$f\$" "$work/contents" ||
      fail "/usr/$f is not -rwxr-xr-x root/root in the package"
  done

  # Unpacked anywhere (here: a scratch root with spaces), it runs from that place.
  root="$work/scratch root"
  dpkg -x "$deb" "$root"
  elsewhere="$work/some where"
  mkdir -p "$elsewhere"
  want_exe="$(real "$root/usr/libexec/pondrith2")/pondrith2"
  want_cwd=$(real "$root/usr/share/pondrith2")
  run_game "unpacked package" "$elsewhere" "$root/usr/bin/pondrith2"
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
