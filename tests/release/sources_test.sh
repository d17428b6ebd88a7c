#!/usr/bin/env bash
# The dependency fetch (tools/deps.sh) on a machine whose apt has more than Debian's
# archive, given stand-in apt folders as the machine's own (never written into /etc/apt):
#   - which entries become deb-src: Debian's (by host, or a mirror whose Release file
#     says Origin: Debian), in both formats, with their options; every other one (a
#     third-party or local repository, a look-alike host, another distribution) is left
#     out and named on stderr, one line each; disabled and commented entries are not read;
#   - the machine's Debian entries, a third-party file: repository the test makes and an
#     entry apt warns about: the fetch goes on, the warning shown;
#   - an error of apt (a suite the archive lacks) and a source package the archive
#     lacks stop the fetch, the message naming the package and the entries asked;
#   - /etc/apt is the same before and after.
# Needs the network to the Debian archive, as apt-get source does.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d "$root/build-release-sources.XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
etc_state() { find /etc/apt -printf '%p %y %s %m %T@ %l\n' | LC_ALL=C sort; find /etc/apt -type f -exec sha256sum {} + | LC_ALL=C sort; }
etc_state >"$work/etc-before"

export XDG_CACHE_HOME="$work/cache"
source "$root/tools/deps.sh"
# The URIs in the deb-src entries written into the private apt, one a line, sorted.
asked_uris() {
  { sed -n 's/^deb-src \(\[[^]]*\] *\)\{0,1\}\([^ ]*\).*/\2/p' "$deps_apt_dir/sources.list.d/deb-src.list"
    sed -n 's/^URIs: //p' "$deps_apt_dir/sources.list.d/deb-src.sources" | tr ' ' '\n'
  } | LC_ALL=C sort
}

# ---- Which entries become deb-src (no network) -------------------------------------
etc="$work/etc-kinds" lists="$work/lists-kinds"
mkdir -p "$etc/sources.list.d" "$lists"
cat >"$etc/sources.list" <<'EOF'
deb http://deb.debian.org/debian bookworm main
deb [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://security.debian.org/debian-security bookworm-security main # with options
deb http://ftp.de.debian.org/debian bookworm-updates main contrib
deb [trusted=yes] file:/srv/local-repo stable main
deb http://deb.debian.org.example.com/debian bookworm main
deb http://user:secret@mirror.example.edu/debian/ bookworm main
deb http://mirror.example.org/ubuntu jammy main
deb http://archive.ubuntu.com/ubuntu jammy main
deb http://mirror.example.net/other jammy main
# deb http://deb.debian.org/debian-commented bookworm main
deb-src http://deb.debian.org/debian-src-only bookworm main
EOF
cat >"$etc/sources.list.d/vendor.list" <<'EOF'
deb https://packages.vendor.example/apt stable main
EOF
cat >"$etc/sources.list.d/both.sources" <<'EOF'
Types: deb
# Debian's and a vendor's in one entry
URIs: http://deb.debian.org/debian-both
  https://repo.vendor.example/debian
Suites: bookworm
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBF-stand-in
 -----END PGP PUBLIC KEY BLOCK-----

Types: deb
URIs: http://deb.debian.org/debian-disabled
Suites: trixie
Components: main
Enabled: no

Types: deb deb-src
URIs: https://other.vendor.example/apt
Suites: stable
Components: main
EOF
cat >"$etc/sources.list.d/not-read.list.disabled" <<'EOF'
deb http://deb.debian.org/debian-not-read bookworm main
EOF
# The Release files the machine's apt fetched: mirrors of Debian's and Ubuntu's under
# names of their own (the game builds on both), and another distribution's.
printf 'Origin: Debian\nLabel: Debian\nSuite: stable\n' >"$lists/mirror.example.edu_debian_dists_bookworm_InRelease"
printf 'Origin: Ubuntu\nLabel: Ubuntu\nSuite: jammy\n' >"$lists/mirror.example.org_ubuntu_dists_jammy_InRelease"
printf 'Origin: Other\nLabel: Other\nSuite: jammy\n' >"$lists/mirror.example.net_other_dists_jammy_InRelease"
kept=(http://deb.debian.org/debian http://deb.debian.org/debian-both http://ftp.de.debian.org/debian
  http://security.debian.org/debian-security http://user:secret@mirror.example.edu/debian/
  http://mirror.example.org/ubuntu http://archive.ubuntu.com/ubuntu)
left_out=(file:/srv/local-repo http://deb.debian.org.example.com/debian http://mirror.example.net/other
  https://packages.vendor.example/apt https://repo.vendor.example/debian https://other.vendor.example/apt)
if (deps_apt_etc="$etc" deps_apt_lists="$lists"; deps_apt_sources) 2>"$work/kinds.log"; then
  [ "$(asked_uris)" = "$(printf '%s\n' "${kept[@]}" | LC_ALL=C sort)" ] ||
    fail "the deb-src entries are of $(asked_uris | tr '\n' ' '), not of ${kept[*]}"
  for u in "${left_out[@]}"; do
    [ "$(grep -cF "asking no sources of $u (" "$work/kinds.log")" = 1 ] || fail "$u was not said, once, to be left out: $(cat "$work/kinds.log")"
  done
  [ "$(wc -l <"$work/kinds.log")" = ${#left_out[@]} ] || fail "more on stderr than one line for each entry left out: $(cat "$work/kinds.log")"
  ! grep -q secret "$work/kinds.log" || fail "a password in the messages"
  grep -qxF 'deb-src [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://security.debian.org/debian-security bookworm-security main # with options' \
    "$deps_apt_dir/sources.list.d/deb-src.list" || fail "an entry's options were not kept: $(cat "$deps_apt_dir/sources.list.d/deb-src.list")"
  grep -qx ' mQINBF-stand-in' "$deps_apt_dir/sources.list.d/deb-src.sources" && grep -qx 'Suites: bookworm' "$deps_apt_dir/sources.list.d/deb-src.sources" ||
    fail "a deb822 entry's other fields were not kept: $(cat "$deps_apt_dir/sources.list.d/deb-src.sources")"
else
  fail "the deb-src entries were not written: $(cat "$work/kinds.log")"
fi
# Only a third-party repository: nothing to fetch from, said.
etc="$work/etc-none"
mkdir -p "$etc/sources.list.d"
echo "deb https://packages.vendor.example/apt stable main" >"$etc/sources.list"
if (deps_apt_etc="$etc"; deps_apt_sources) 2>"$work/none.log"; then
  fail "a machine without Debian's archive went on"
else
  grep -q "no entries of the Debian archive ($etc/sources.list" "$work/none.log" || fail "no Debian archive, not said: $(cat "$work/none.log")"
fi

# ---- The fetch (network) ---------------------------------------------------------------
suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
[ -n "$suite" ] || { fail "no VERSION_CODENAME in /etc/os-release"; suite=bookworm; }
deps_sources=(libsdl2-ttf:libsdl2-ttf-dev:sdl2-ttf)
deps_versions_installed
# deps_fetch with ETC as the machine's apt folder into OUT, its stderr in LOG.
fetch() { (deps_apt_etc=$1; deps_fetch "$2") 2>"$3"; }

# An error of apt stops the fetch, naming the entries.
etc="$work/etc-error"
mkdir -p "$etc/sources.list.d"
echo "deb http://deb.debian.org/debian pondrith2-no-such-suite main" >"$etc/sources.list"
if fetch "$etc" "$work/src-error" "$work/error.log"; then
  fail "the fetch went on after apt-get update's error: $(cat "$work/error.log")"
else
  grep -q '^E: .*pondrith2-no-such-suite' "$work/error.log" || fail "apt's error was not shown: $(cat "$work/error.log")"
  grep -q 'entries.*http://deb.debian.org/debian pondrith2-no-such-suite main' "$work/error.log" ||
    fail "the failed fetch did not name the entries asked: $(cat "$work/error.log")"
fi

# The machine's own entries, a third-party repository of binary packages only (a
# file: one, made here) and an entry apt warns about: a component its suite lacks.
etc="$work/etc-machine" repo="$work/third-party"
mkdir -p "$etc/sources.list.d" "$repo/dists/stable/main/binary-all"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && cp "$f" "$etc/${f#/etc/apt/}"
done
cat >"$repo/dists/stable/main/binary-all/Packages" <<'EOF'
Package: vendor-tool
Version: 1.0
Architecture: all
Maintainer: A Vendor <apt@vendor.example>
Filename: pool/main/vendor-tool_1.0_all.deb
Size: 1000
Description: a vendor's tool
EOF
{ printf 'Origin: Vendor\nSuite: stable\nCodename: stable\nDate: %s\nComponents: main\nArchitectures: all\nSHA256:\n' "$(LC_ALL=C date -Ru)"
  (cd "$repo/dists/stable" && printf ' %s %s %s\n' "$(sha256sum <main/binary-all/Packages | cut -d' ' -f1)" \
    "$(stat -c %s main/binary-all/Packages)" main/binary-all/Packages)
} >"$repo/dists/stable/Release"
echo "deb [trusted=yes] file:$repo stable main" >"$etc/sources.list.d/vendor.list"
echo "deb http://deb.debian.org/debian $suite pondrith2-no-such-component" >"$etc/sources.list.d/warned.list"
if fetch "$etc" "$work/src" "$work/fetch.log"; then
  [ -d "$work/src/sdl2-ttf/" ] && [ -n "$(ls "$work/src/sdl2-ttf/")" ] || fail "libsdl2-ttf was not fetched and unpacked"
  grep -qF "asking no sources of file:$repo ($etc/sources.list.d/vendor.list): not the distribution's archive" "$work/fetch.log" ||
    fail "the third-party repository was not said to be left out: $(cat "$work/fetch.log")"
  grep -q "apt-get update warns: .*pondrith2-no-such-component" "$work/fetch.log" || fail "apt's warning was not shown: $(cat "$work/fetch.log")"
else
  fail "the fetch stopped on a machine with a third-party repository and an apt warning: $(cat "$work/fetch.log")"
fi
! grep -qF "$repo" "$deps_apt_dir"/sources.list.d/* || fail "the third-party repository became a deb-src entry"

# A source package the archive lacks stops the fetch, naming it and the entries asked.
deps_sources=(pondrith2-no-such-source:libsdl2-ttf-dev:missing)
deps_version[missing]=1.0-1
if fetch "$etc" "$work/src-missing" "$work/missing.log"; then
  fail "the fetch went on without pondrith2-no-such-source"
else
  grep -q 'pondrith2-no-such-source.*entries.*http://deb.debian.org/debian' "$work/missing.log" ||
    fail "the missing source package and the entries asked were not named: $(cat "$work/missing.log")"
fi

etc_state >"$work/etc-after"
cmp -s "$work/etc-before" "$work/etc-after" || { fail "/etc/apt changed:"; diff "$work/etc-before" "$work/etc-after" | head -n 10 >&2; }

[ "$failures" -eq 0 ] || { echo "sources test: $failures failure(s)" >&2; exit 1; }
echo "sources test: only the Debian archive's entries asked for sources; apt's warnings shown, its errors and a missing source stop the fetch, named"
