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
# The library target allocates and frees thousands of blocks per input:
# - AddressSanitizer's default 256 MB of freed-but-held memory made it fault in fresh
#   pages all the time. 32 MB still holds back every block freed within the last several
#   inputs, so a use after free in one input (or the next) is still caught.
# - Handing free memory back to the system every few seconds (and faulting it in again)
#   cost a tenth of the run in the kernel; the process ends after the run anyway.
# - Each allocation records the stack that made it: 5 frames name the allocating
#   function and its callers (30 by default). Run a finding's input again with the
#   default options for the full stacks.
asan=detect_leaks=1
if [ "$target" = zephra_bb_fuzz ]; then
  asan+=:quarantine_size_mb=32:allocator_release_to_os_interval_ms=-1:malloc_context_size=5
fi
ASAN_OPTIONS="$asan" "$build/bin/$target" -max_total_time="$seconds" -reload=0 \
  -max_len=65536 -rss_limit_mb=2048 -artifact_prefix="$build/" -print_final_stats=1 \
  "${dict[@]}" "$corpus"
