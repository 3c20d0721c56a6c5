#!/usr/bin/env bash
# Runs the selection library's fuzz target for a bounded time on a copy of its
# seed corpus; fails on any finding.
#   tools/fuzz_blackbox.sh <fuzz-build-dir> [seconds]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"
seconds="${2:-120}"
# The catalogue next to the fuzz target, when the build generated one.
if [ -f "$here/build/bin/ZephraDB.db" ] && [ ! -f "$build/bin/ZephraDB.db" ]; then
  cp "$here/build/bin/ZephraDB.db" "$build/bin/"
fi
bash "$here/tools/fuzz_target.sh" "$build" zephra_bb_fuzz "$here/blackbox/fuzz/corpus" "$seconds"
