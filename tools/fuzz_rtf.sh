#!/usr/bin/env bash
# Runs the RTF reader's fuzz target for a bounded time on a copy of its seed corpus;
# fails on any finding.
#   tools/fuzz_rtf.sh <fuzz-build-dir> [seconds]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"
seconds="${2:-30}"
corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
cp "$here"/base/fuzz/corpus/* "$corpus"/
ASAN_OPTIONS=detect_leaks=1 "$build/bin/zephra_rtf_fuzz" -max_total_time="$seconds" \
  -max_len=65536 -rss_limit_mb=2048 -artifact_prefix="$build/" "$corpus"
