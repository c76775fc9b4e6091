#!/usr/bin/env bash
# Installs the Debian packages the Linux build and its tests need.
# Idempotent: asks apt only for what is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
  nlohmann-json3-dev libcairo2-dev
  libgtest-dev googletest
  fonts-dejavu-core fonts-dejavu-extra
  xvfb xauth poppler-utils desktop-file-utils
  libzip-dev libdeflate-dev zlib1g-dev libpugixml-dev libixion-dev libboost-dev
  libreoffice-calc-nogui fonts-crosextra-carlito python3-openpyxl
  libreoffice-draw-nogui libvisio-tools
  clang-14 libclang-rt-14-dev
)

"$(dirname "$0")/install-packages.sh" "${packages[@]}"
