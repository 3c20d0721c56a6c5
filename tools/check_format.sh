#!/usr/bin/env bash
# Checks that every C and C++ file of the repository is formatted by the repository's
# .clang-format (clang-format 14, Debian 12's); names each file that is not.
#   tools/check_format.sh        check
#   tools/check_format.sh --fix  format in place
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
format="$(command -v clang-format-14 || command -v clang-format)"
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.c' '*.hpp')
if [ "${1:-}" = "--fix" ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 50 "$format" -i
  exit 0
fi
# clang-format names each file it would change ("<file>:<line>:<col>: error: ..."); every
# batch of files writes those names to a list of its own.
lists="$(mktemp -d)"
trap 'rm -rf "$lists"' EXIT
printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 40 sh -c \
  '"$0" --dry-run --Werror "$@" 2>&1 | sed -nE "s/^([^:]+):[0-9]+:[0-9]+: error: .*/\1/p" |
     sort -u >"$(mktemp -p "'"$lists"'")"' "$format"
mapfile -t bad < <(cat "$lists"/* | sort -u)
if [ ${#bad[@]} -gt 0 ]; then
  printf 'not formatted (tools/check_format.sh --fix): %s\n' "${bad[@]}" >&2
  exit 1
fi
echo "${#files[@]} files formatted"
