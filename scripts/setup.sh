#!/usr/bin/env bash
# Installs the Debian packages the build needs (when missing), then configures and builds build/.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(cmake ninja-build g++ pkg-config libbullet-dev libsdl2-dev libsdl2-ttf-dev libepoxy-dev
  libopenal-dev libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev libglm-dev libgtest-dev
  libgmock-dev libbenchmark-dev fonts-dejavu-core xvfb xauth libgl1-mesa-dri python3
  libnotify-dev clang libclang-rt-dev lld libpng-dev libtinygltf-dev libsndfile1-dev libvorbis-dev dpkg-dev file
  desktop-file-utils appstream libnotify-bin)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi

if [ ! -f build/build.ninja ]; then
  cmake --preset default >/dev/null
fi
cmake --build build -j "$(nproc)"
