#!/usr/bin/env bash
# Writes the sample files of the system into <build-dir>/samples/.
#   tools/samples.sh [build-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
cmake --build "$build" --target zephra-samples -j "${ZEPHRA_JOBS:-$(nproc)}"
rm -rf "$build/samples"
"$build/bin/zephra-samples" "$build/samples"
