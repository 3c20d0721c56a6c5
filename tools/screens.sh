#!/usr/bin/env bash
# Screenshots of the windows: builds zephra-screens and runs it offscreen on the
# build's sample catalogue; the pictures go to <build-dir>/screens/<name>.png.
#   tools/screens.sh [build-dir] [--lang 1031] [--list] [names...]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build"
# The first argument is the build folder when it is a folder or a path.
if [ $# -gt 0 ] && [[ "$1" != -* ]] && { [ -d "$1" ] || [[ "$1" == */* ]]; }; then
  build="$1"
  shift
fi
export CCACHE_BASEDIR="$here"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${ZEPHRA_BUILD_TYPE:-RelWithDebInfo}" \
    -DZEPHRA_WERROR=ON >/dev/null
fi
cmake --build "$build" --target zephra-screens -j "${ZEPHRA_JOBS:-$(nproc)}"
QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 "$build/bin/zephra-screens" \
  --data "$build/bin" --out "$build/screens" "$@"
