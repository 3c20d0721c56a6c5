#!/usr/bin/env bash
# Writes the sample files of the system into <build-dir>/samples/ (English), or with
# --lang 1031 into <build-dir>/samples-de/ (German).
#   tools/samples.sh [build-dir] [--lang 1033|1031]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build"
if [ $# -gt 0 ] && [[ "$1" != -* ]]; then
  build="$1"
  shift
fi
lang=1033
if [ $# -gt 0 ]; then
  [ "$1" = "--lang" ] && [ $# -eq 2 ] || { echo "usage: $0 [build-dir] [--lang 1033|1031]" >&2; exit 2; }
  lang="$2"
fi
out="$build/samples"
[ "$lang" = 1031 ] && out="$build/samples-de"
cmake --build "$build" --target zephra-samples -j "${ZEPHRA_JOBS:-$(nproc)}"
rm -rf "$out"
"$build/bin/zephra-samples" --lang "$lang" "$out"
