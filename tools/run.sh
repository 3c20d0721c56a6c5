#!/usr/bin/env bash
# Sets up the machine and builds the project with its sample catalogue. With a display
# (DISPLAY or WAYLAND_DISPLAY set) it starts the program on the sample catalogue;
# without one it answers the sample fan-search request through the selection library
# with the example client: prints the fans found, one line each; the whole response is
# kept in the build folder as search_response.txt.
#   tools/run.sh [request-file]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build"
request="${1:-$here/blackbox/examples/search_request.txt}"
# Only what the answer needs: the program, or the library and its example client; the
# sample catalogue either way. A build folder configured here for the first time leaves out
# the 32-bit library, the benchmarks and, without a display, the program and its tests;
# tools/test.sh installs, configures and builds the rest in the same folder.
options=()
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  bash "$here/tools/setup.sh" program
  # (a folder that tools/test.sh or this command configured for the program keeps its options)
  if ! grep -qx 'ZEPHRA_LIBRARY_ONLY:BOOL=OFF' "$build/CMakeCache.txt" 2>/dev/null; then
    options+=(-DZEPHRA_BUILD_32BIT=OFF -DZEPHRA_BUILD_BENCH=OFF)
  fi
  ZEPHRA_TARGETS="Zephra10 zephra_catalogue" bash "$here/tools/build.sh" "$build" "${options[@]}" \
    -DZEPHRA_LIBRARY_ONLY=OFF -DZEPHRA_BUILD_GUI=ON
else
  bash "$here/tools/setup.sh" library
  # (a folder configured before builds these targets as it is)
  if [ ! -f "$build/CMakeCache.txt" ]; then options+=(-DZEPHRA_LIBRARY_ONLY=ON); fi
  ZEPHRA_TARGETS="zephra_bb zephra_bb_client zephra_catalogue" bash "$here/tools/build.sh" "$build" "${options[@]}"
fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  # The program's data folder is the build's bin folder, which holds the catalogue.
  exec "$build/bin/Zephra10"
fi
response="$build/search_response.txt"
"$build/bin/zephra_bb_client" SearchFans "$request" "$build/bin/out.txt" | tr -d '\r' >"$response"
if grep -q '^\[Error\]' "$response"; then
  cat "$response" >&2
  exit 1
fi
awk -F= '
  /^Count=/ && !count { count = $2; print count " fans found for the request:" }
  /^\[Result/ { n++ }
  /^(Type|ArtNo|FanTitle|Fancount|OPAirflow|OPdp|OPPower|ResType)=/ { v[n, $1] = $2 }
  END {
    for (i = 1; i <= n; i++)
      printf "%3d  %-14s %-14s %-34s fans %s  %s m3/h  %s Pa  %s kW  %s\n", i, v[i, "Type"],
             v[i, "ArtNo"], v[i, "FanTitle"], v[i, "Fancount"], v[i, "OPAirflow"],
             v[i, "OPdp"], v[i, "OPPower"], v[i, "ResType"] == 1 ? "reached" : "in tolerance"
  }' "$response"
echo "Whole response: $response"
