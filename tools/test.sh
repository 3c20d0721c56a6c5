#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test.
#   tools/test.sh [build-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
bash "$here/tools/setup.sh"
bash "$here/tools/build.sh" "$build"
cd "$build"
ctest --output-on-failure -j "${ZEPHRA_JOBS:-$(nproc)}" --timeout 600
