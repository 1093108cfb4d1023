#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need. Safe to run again: it only asks apt
# for what is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libglew-dev libgl1-mesa-dri libegl-dev libbullet-dev librecast-dev
  libexpat1-dev libimgui-dev libstb-dev libopenal-dev libcurl4-openssl-dev libssl-dev nlohmann-json3-dev libglm-dev
  libsqlite3-dev libfreetype-dev fonts-dejavu-core libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)
# Test-only peers: an independent reader and writer of our file formats, and a display for window tests.
if [[ "${1:-}" == "--tests" ]]; then
  PACKAGES+=(mono-mcs mono-runtime libmono-system-runtime-serialization4.0-cil libmono-system-xml4.0-cil
             xvfb xauth chrony)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

if [[ $(id -u) -eq 0 ]]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "error: these packages are missing and neither root nor sudo is available to install them:" >&2
  echo "  ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
"${SUDO[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
