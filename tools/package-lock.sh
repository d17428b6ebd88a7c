# One ./package at a time in a clone: the releases share its build-* folders and dist/,
# so a second run waits for the first to end (and says so). The lock is flock's on the
# clone's own folder, which lasts as long as the clone (a lock file could go with a
# `rm -rf build*`). flock -o holds it in a process of its own, so nothing the build
# leaves running (a server, Wine's) keeps it after the build ends. ./package all holds
# it for the three packages it runs: PONDRITH_PACKAGE_LOCKED names the clone whose lock
# the caller holds.
# shellcheck shell=bash

# package_lock ROOT SCRIPT [ARG...]: unless the caller holds ROOT's lock, runs SCRIPT
# ARG... again holding it, and exits with its status.
package_lock() {
  local root=$1
  shift
  [ "${PONDRITH_PACKAGE_LOCKED:-}" != "$root" ] || return 0
  export PONDRITH_PACKAGE_LOCKED="$root"
  flock -n "$root" true || echo "package: another ./package is running in $root; waiting for it to end" >&2
  exec flock -o "$root" "$@"
}
