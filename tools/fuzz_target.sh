#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time on a copy of its seed corpus (with the
# format's dictionary when given); fails on any finding.
#   tools/fuzz_target.sh <fuzz-build-dir> <target> <corpus-dir> [seconds] [dictionary]
set -euo pipefail
build="$1"
target="$2"
seeds="$3"
seconds="${4:-120}"
dict=()
if [ -n "${5:-}" ]; then dict=(-dict="$5"); fi
corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
cp "$seeds"/* "$corpus"/
# The corpus is this run's own copy: no other process adds to it, so it is not read again
# every second (-reload=0).
ASAN_OPTIONS=detect_leaks=1 "$build/bin/$target" -max_total_time="$seconds" -reload=0 \
  -max_len=65536 -rss_limit_mb=2048 -artifact_prefix="$build/" -print_final_stats=1 \
  "${dict[@]}" "$corpus"
