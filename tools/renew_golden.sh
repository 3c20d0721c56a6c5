#!/usr/bin/env bash
# Stores the golden search results anew from the current code: the engine's result list
# (tests/engine/golden) and the library's search responses (tests/blackbox/golden), both
# on catalogues generated from the seed the tests name. Run it when the catalogue
# generator changes on purpose, then read the differences before committing them.
#   tools/renew_golden.sh [build-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
cmake --build "$build" --target engine_tests blackbox_tests -j "${ZEPHRA_JOBS:-4}"
export LC_ALL=C.UTF-8
ZEPHRA_RENEW_GOLDEN=1 "$build/bin/engine_tests" --gtest_filter='*SearchGolden.*Workers1'
ZEPHRA_RENEW_GOLDEN=1 "$build/bin/blackbox_tests" --gtest_filter='*BBSearchGolden.*Workers1'
# Every worker count against what was just stored.
"$build/bin/engine_tests" --gtest_filter='*SearchGolden.*'
"$build/bin/blackbox_tests" --gtest_filter='*BBSearchGolden.*'
git -C "$here" status --short -- tests/engine/golden tests/blackbox/golden
