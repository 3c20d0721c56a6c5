#!/usr/bin/env bash
# Runs the selection library's fuzz target for a bounded time on a copy of its
# seed corpus; fails on any finding.
#   tools/fuzz_blackbox.sh <fuzz-build-dir> [seconds]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"
seconds="${2:-120}"
corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
cp "$here"/blackbox/fuzz/corpus/* "$corpus"/
# The catalogue next to the fuzz target, when the build generated one.
if [ -f "$here/build/bin/ZephraDB.db" ] && [ ! -f "$build/bin/ZephraDB.db" ]; then
  cp "$here/build/bin/ZephraDB.db" "$build/bin/"
fi
ASAN_OPTIONS=detect_leaks=1 "$build/bin/zephra_bb_fuzz" -max_total_time="$seconds" \
  -max_len=65536 -rss_limit_mb=2048 -artifact_prefix="$build/" "$corpus"
