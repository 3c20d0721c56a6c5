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
bash "$here/tools/setup.sh"
# Only what the answer needs: the program, or the library and its example client; the
# sample catalogue either way. tools/test.sh builds the rest.
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  ZEPHRA_TARGETS="Zephra10 zephra_catalogue" bash "$here/tools/build.sh" "$build"
else
  ZEPHRA_TARGETS="zephra_bb zephra_bb_client zephra_catalogue" bash "$here/tools/build.sh" "$build"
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
