#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test.
#   tools/test.sh [build-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
bash "$here/tools/setup.sh"
# Everything, also in a folder that tools/run.sh configured for its answer alone (the
# options it sets go back to their defaults).
bash "$here/tools/build.sh" "$build" -UZEPHRA_LIBRARY_ONLY -UZEPHRA_BUILD_GUI -UZEPHRA_BUILD_32BIT \
  -UZEPHRA_BUILD_BENCH
cd "$build"
ctest --output-on-failure -j "${ZEPHRA_JOBS:-$(nproc)}" --timeout 600
