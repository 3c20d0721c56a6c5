#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time on a copy of its seed corpus; fails on
# any finding.
#   tools/fuzz_target.sh <fuzz-build-dir> <target> <corpus-dir> [seconds]
set -euo pipefail
build="$1"
target="$2"
seeds="$3"
seconds="${4:-120}"
corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
cp "$seeds"/* "$corpus"/
ASAN_OPTIONS=detect_leaks=1 "$build/bin/$target" -max_total_time="$seconds" \
  -max_len=65536 -rss_limit_mb=2048 -artifact_prefix="$build/" "$corpus"
