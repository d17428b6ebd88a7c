#!/usr/bin/env bash
# tests/docs/agree.sh [ROOT]: README.md and docs/*.md checked against the tree they
# describe, where the two can drift apart:
#   - every file, folder or command of the tree they name in backticks or at the head
#     of a command line, and every page (and heading) they link to, exists;
#   - every PONDRITH_ setting they name is one the code reads;
#   - they state no count of tests run, passed or skipped (./check prints those, and a
#     count written down is wrong by the next test added);
#   - the tests docs/testing.md lists as left out under Node are exactly those that
#     skip themselves there (SKIP_UNDER_NODE) or are left out of the cross-built
#     runners in tests/CMakeLists.txt; those it lists as left out under Wine all have a
#     Windows case of their own or are left out of the build, and the latter are listed.
# Prints each disagreement; exits 1 if there is any.
set -euo pipefail
root=$(cd "${1:-$(dirname "${BASH_SOURCE[0]}")/../..}" && pwd)
cd "$root"
docs=(README.md docs/*.md)
failed=0
bad() { echo "docs.agree: $*" >&2; failed=1; }

# What the tree holds at its top, less what builds leave there: a name whose first part
# is one of these is a path of the tree and must exist.
tree_tops=" "
for entry in * .[!.]*; do
  case $entry in build* | dist | Testing | .git) ;; *) tree_tops+="$entry " ;; esac
done

check_path() {  # DOC WORD
  local word=${2#./}
  word=${word%%[,.:;)]}
  case $word in "" | /* | *[\<\>\*{}\$~]*) return ;; esac
  # ./name is always a command of the tree; otherwise only names under its top entries.
  case "$2" in ./*) ;; *) case "$tree_tops" in *" ${word%%/*} "*) ;; *) return ;; esac ;; esac
  [ -e "$word" ] || bad "$1 names \`$2\`, which is not in the tree"
}

# A heading's anchor as GitHub makes it: lower case, punctuation gone, spaces as dashes.
anchors() {
  sed -n 's/^#\{1,6\} \(.*\)$/\1/p' "$1" | tr '[:upper:]' '[:lower:]' | sed 's/[^a-z0-9 _-]//g; s/ /-/g'
}

for doc in "${docs[@]}"; do
  # The first word of each backticked span and of each command line (indented four
  # spaces).
  while IFS= read -r first; do
    check_path "$doc" "$first"
  done < <({ grep -o '`[^`]*`' "$doc" | tr -d '`'; sed -n 's/^    //p' "$doc"; } |
    awk '{ print $1 }' | sort -u)
  # Links to pages of the tree, relative to the page, and the heading they point at.
  while IFS= read -r link; do
    case $link in http:* | https:* | mailto:*) continue ;; esac
    target=${link%%#*}
    [ -n "$target" ] && target=$(dirname "$doc")/$target || target=$doc
    if [ ! -e "$target" ]; then
      bad "$doc links to $link, which is not in the tree"
    elif [ "$link" != "${link#*#}" ] && ! anchors "$target" | grep -qxF "${link#*#}"; then
      bad "$doc links to $link, but $target has no such heading"
    fi
  done < <(grep -o '](\([^)]*\))' "$doc" | sed 's/^](\(.*\))$/\1/' | sort -u)
  # Settings: each must be read somewhere in the code.
  for setting in $(grep -o 'PONDRITH_[A-Z0-9][A-Z0-9_]*' "$doc" | sort -u); do
    grep -rqw --exclude-dir=docs --exclude=README.md --exclude-dir='build*' --exclude-dir=.git \
      -- "$setting" . || bad "$doc names $setting, which nothing in the code reads"
  done
  # Counts of tests: none.
  while IFS= read -r count; do
    bad "$doc:${count%%:*} counts tests (\"${count#*:}\"): ./check prints the counts; name what is left out instead"
  done < <(grep -noiE '[0-9]+ (of (the )?[0-9]+ )?(unit )?(tests? )?((were|are) )?(ran|passed|skipped|left out)|[0-9]+ of (the )?[0-9]+ (unit )?tests' "$doc" || true)
done

# The tests left out under Node and under Wine, as docs/testing.md lists them.
listed() {  # HEADING: the test files in that section's table
  awk -v h="### $1" '$0 == h { on = 1; next } /^#/ { on = 0 } on' docs/testing.md |
    { grep -o '`tests/[^`]*_test\.cpp`' || true; } | tr -d '`' | sort -u
}
# Left out of every cross-built runner by tests/CMakeLists.txt.
not_built=$({ grep -o 'EXCLUDE REGEX "/[a-z_/]*_test' tests/CMakeLists.txt || true; } | sed 's|.*"/|tests/|; s|$|.cpp|' | sort -u)
node_listed=$(listed "Left out under Node")
node_marked=$( { grep -rl --include='*_test.cpp' 'SKIP_UNDER_NODE' tests; echo "$not_built"; } | sort -u)
[ -n "$node_listed" ] || bad "docs/testing.md has no list under \"### Left out under Node\""
for f in $(comm -13 <(echo "$node_listed") <(echo "$node_marked")); do
  bad "$f is left out under Node, but docs/testing.md does not list it"
done
for f in $(comm -23 <(echo "$node_listed") <(echo "$node_marked")); do
  bad "docs/testing.md lists $f as left out under Node, but nothing leaves it out"
done
wine_listed=$(listed "Left out under Wine")
[ -n "$wine_listed" ] || bad "docs/testing.md has no list under \"### Left out under Wine\""
for f in $(comm -13 <(echo "$wine_listed") <(echo "$not_built")); do
  bad "$f is left out of the Windows runner, but docs/testing.md does not list it"
done
for f in $wine_listed; do
  grep -q "$f" <<<"$not_built" || grep -q '_WIN32' "$f" 2>/dev/null ||
    bad "docs/testing.md lists $f as left out under Wine, but it has no Windows case"
done

[ "$failed" = 0 ] && echo "docs.agree: README.md and docs/ agree with the tree"
exit "$failed"
