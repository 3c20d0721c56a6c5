#!/usr/bin/env bash
# Installs the Debian packages a command needs. Idempotent: packages already present are
# skipped.
#   tools/setup.sh [library|program|all]
# library: what the selection library, its example client and the sample catalogue's
#          generator are built with (tools/run.sh without a display);
# program: that, and what the program is built and shown with (tools/run.sh with a
#          display);
# all:     (the default) everything the build, the tests, the benchmarks, fuzzing and the
#          tools need (tools/test.sh, CI).
set -euo pipefail
set_name="${1:-all}"

# The compiler and build tools, and the libraries the core, the selection library and the
# catalogue generator link (the test framework: the build lists the library's tests).
packages=(
  build-essential cmake ninja-build pkg-config ccache
  libsqlite3-dev unixodbc-dev libpugixml-dev nlohmann-json3-dev libcurl4-openssl-dev
  libarchive-dev zlib1g-dev libgtest-dev libgmock-dev
)
program_packages=(
  # The program's own libraries, and those the build of its tests' support needs.
  libssl-dev libqpdf-dev libjpeg-dev libcpp-httplib-dev python3
  qt6-base-dev qt6-charts-dev qt6-svg-dev qt6-pdf-dev libqt6opengl6-dev libxkbcommon-dev
  libgl-dev
  # Qt's own texts (file choosers, message box buttons) in the program's language.
  qt6-translations-l10n
  fonts-dejavu-core fonts-liberation2
)
all_packages=(
  git sqlite3 libsqliteodbc odbcinst googletest libbenchmark-dev
  clang libclang-rt-14-dev
  clang-format-14 unzip zip libxml2-utils qpdf poppler-utils locales
  unrtf python3-docx
  # Instruction counts of the benchmarks (callgrind).
  valgrind
  # Walking the program by hand on a virtual screen of a given size (Xvfb), in a window
  # manager that frames and places its windows (openbox), resized and clicked with
  # xdotool, pictures of the screen with ImageMagick's import.
  xvfb openbox xdotool imagemagick
  # Nameplate export tests: a PostgreSQL server started per test run and its ODBC
  # driver ("PostgreSQL Unicode").
  postgresql-15 odbc-postgresql
  # The 32-bit selection library (libZephraBB.so): compiler, the i386 libraries it
  # and its tests link, and user-mode emulation to run 32-bit programs where the
  # kernel does not.
  g++-multilib qemu-user
  libsqlite3-dev:i386 libpugixml-dev:i386 libarchive-dev:i386 libcurl4-openssl-dev:i386
  zlib1g-dev:i386 libgtest-dev:i386 libgmock-dev:i386 libssl-dev:i386 unixodbc-dev:i386
)
case "$set_name" in
  library) ;;
  program) packages+=("${program_packages[@]}") ;;
  all) packages+=("${program_packages[@]}" "${all_packages[@]}") ;;
  *)
    echo "usage: tools/setup.sh [library|program|all]" >&2
    exit 2
    ;;
esac

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# A German locale for the tests of the decimal comma (the selection library takes
# its decimal mark from the environment's locale).
ensure_locales() {
  if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
    $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8
  fi
}

# The independent IFC reader of the tests (npm package pinned in tools/ifc-reader).
ensure_ifc_reader() {
  local dir
  dir="$(cd "$(dirname "$0")" && pwd)/ifc-reader"
  if [ ! -f "$dir/node_modules/web-ifc/package.json" ]; then
    (cd "$dir" && npm ci --no-audit --no-fund --silent)
  fi
}

if [ "$set_name" = all ]; then
  # The :i386 packages need the architecture before the package lists are read.
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $SUDO dpkg --add-architecture i386
  fi
  # Node.js and npm run the IFC reader of the tests. A machine may carry a Node.js of
  # its own whose package brings npm along; Debian's npm package would conflict with it.
  if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    packages+=(nodejs npm)
  fi
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ "$set_name" = all ]; then
  ensure_locales
  ensure_ifc_reader
fi
