#!/usr/bin/env bash
# Answers the example fan search (blackbox/examples/search_request.txt) with the 32-bit
# example client of a build (BUILD/i386/bin/zephra_bb_client, the README's 32-bit
# command): fails, showing the response, unless the client names at least one fan.
# Where the kernel runs no 32-bit programs, the client runs through qemu-i386.
#   tools/check_32bit_client.sh [build-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
client="$build/i386/bin/zephra_bb_client"
# The client prints the response (UTF-16 on disk) as UTF-8.
printed="$build/i386/search_response.txt"
run=()
if ! /lib/ld-linux.so.2 --version >/dev/null 2>&1; then run=(qemu-i386); fi
status=0
"${run[@]}" "$client" SearchFans "$here/blackbox/examples/search_request.txt" "$build/i386/out.txt" |
  tr -d '\r' >"$printed" || status=$?
if [ "$status" -ne 0 ] || grep -q '^\[Error\]' "$printed" || ! grep -q '^\[Result' "$printed"; then
  echo "the 32-bit client found no fan for the example search (exit $status); its response:" >&2
  cat "$printed" >&2
  exit 1
fi
echo "the 32-bit client answers the example search with $(grep -c '^\[Result' "$printed") fans"
