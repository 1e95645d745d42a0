#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only those missing) and configures
# and builds the project into build/. Sourced by run.sh and test.sh; the caller may set
# lorvek_targets (an array of targets to build, default: everything, the tests included) and
# LORVEK_JOBS (parallel jobs, default: every processor). Both scripts configure build/ with the
# same options, so that one does not make the other rebuild everything.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
  build-essential cmake pkg-config
  qt6-base-dev libgl-dev
  googletest libgtest-dev libbenchmark-dev
  libxlsxwriter-dev libfreexl-dev libzip-dev libcurl4-openssl-dev libssl-dev
  libengine-gost-openssl openssl libarchive-dev libxml2-dev
  fonts-liberation2 qt6-translations-l10n
  python3 python3-dbf python3-dbfread python3-openpyxl python3-docx python3-xlwt
  xvfb poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${missing[@]}"
fi

jobs="${LORVEK_JOBS:-$(nproc)}"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DLORVEK_WERROR=ON
cmake --build "$root/build" -j "$jobs" ${lorvek_targets[@]+--target "${lorvek_targets[@]}"}
