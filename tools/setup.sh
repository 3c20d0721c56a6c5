#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# Idempotent: packages already present are skipped.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git ccache
  libsqlite3-dev sqlite3 unixodbc-dev libsqliteodbc odbcinst
  libpugixml-dev nlohmann-json3-dev libcurl4-openssl-dev libarchive-dev libssl-dev
  zlib1g-dev libjpeg-dev libqpdf-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev libcpp-httplib-dev
  qt6-base-dev qt6-charts-dev qt6-svg-dev qt6-pdf-dev libqt6opengl6-dev libxkbcommon-dev
  # Qt's own texts (file choosers, message box buttons) in the program's language.
  qt6-translations-l10n
  libgl-dev
  fonts-dejavu-core fonts-liberation2
  clang libclang-rt-14-dev
  clang-format-14 unzip zip libxml2-utils qpdf poppler-utils python3 locales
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

# A German locale for the tests of the decimal comma (the selection library takes
# its decimal mark from the environment's locale).
ensure_locales() {
  if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8
  fi
}

# The :i386 packages need the architecture before the package lists are read.
add_i386() {
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    $SUDO dpkg --add-architecture i386
  fi
}
add_i386

# Node.js and npm run the IFC reader of the tests. A machine may carry a Node.js of
# its own whose package brings npm along; Debian's npm package would conflict with it.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# The independent IFC reader of the tests (npm package pinned in tools/ifc-reader).
ensure_ifc_reader() {
  local dir
  dir="$(cd "$(dirname "$0")" && pwd)/ifc-reader"
  if [ ! -f "$dir/node_modules/web-ifc/package.json" ]; then
    (cd "$dir" && npm ci --no-audit --no-fund --silent)
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  ensure_locales
  ensure_ifc_reader
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
ensure_locales
ensure_ifc_reader
