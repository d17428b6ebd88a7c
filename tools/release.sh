# What every release build shares (./package and the scripts it runs source this file):
# the same bytes from the same commit, whoever builds it, wherever and whenever.
#   - time stamps: SOURCE_DATE_EPOCH, the commit's own date (CPack and the compilers
#     read it; the zips' entries are given it);
#   - no locale, time zone or umask of the builder's reaches a file;
#   - paths: the compilers map the clone's folder away (CMakeLists.txt), the
#     dependencies' builds theirs (tools/deps.sh);
#   - zips: entries sorted, with fixed modes and times and no extra fields.
# shellcheck shell=bash

release_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH="$(git -C "$release_root" log -1 --format=%ct 2>/dev/null || true)"
  # Outside a git clone (an unpacked source tarball), the newest file's time.
  [ -n "$SOURCE_DATE_EPOCH" ] ||
    SOURCE_DATE_EPOCH="$(find "$release_root" -path "$release_root/build*" -prune -o -path "$release_root/dist" -prune \
      -o -type f -printf '%T@\n' | sort -n | tail -n 1 | cut -d. -f1)"
fi
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C.UTF-8
unset LANGUAGE
umask 022

# release_zip DIR: DIR.zip beside it, of DIR's files under DIR's own name.
release_zip() {
  local dir=$1 parent name
  parent="$(dirname "$dir")" name="$(basename "$dir")"
  find "$dir" -type d -exec chmod 755 {} + -o -type f -exec chmod 644 {} +
  find "$dir" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
  rm -f "$dir.zip"
  (cd "$parent" && find "$name" -print | LC_ALL=C sort | zip -qX -@ "$name.zip")
}
