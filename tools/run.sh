#!/usr/bin/env bash
# Sets up the machine, builds the program with its sample catalogue and starts it.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build"
bash "$here/tools/setup.sh"
bash "$here/tools/build.sh" "$build"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting the program off-screen." >&2
  export QT_QPA_PLATFORM=offscreen
fi
exec "$build/bin/Zephra10" "$@"
