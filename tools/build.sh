#!/usr/bin/env bash
# Configures and builds the project into a build folder.
#   tools/build.sh [build-dir] [extra cmake arguments...]
# ZEPHRA_JOBS limits the parallel compile jobs (default: all cores); ZEPHRA_TARGETS
# (blank-separated) builds only those targets and what they need (default: all).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
shift || true
jobs="${ZEPHRA_JOBS:-$(nproc)}"
# Paths below the source tree are cached relative to it.
export CCACHE_BASEDIR="$here"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"
# The 32-bit sub-build (a cmake --build of its own) takes the same number of jobs.
export CMAKE_BUILD_PARALLEL_LEVEL="$jobs"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${ZEPHRA_BUILD_TYPE:-RelWithDebInfo}" \
  -DZEPHRA_WERROR=ON "$@" >/dev/null
targets=()
for t in ${ZEPHRA_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build" -j "$jobs" "${targets[@]}"
