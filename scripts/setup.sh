#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks for building, testing and running the host,
# then configures and builds the given presets (default: dev). Safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libsimdjson-dev libzip-dev libdeflate-dev zlib1g-dev libssl-dev libcurl4-openssl-dev libpng-dev libjpeg-dev
  libicu-dev python3 zip unzip openssl
  libsndfile1-dev libmpg123-dev sox libsox-fmt-mp3 espeak-ng lame
  imagemagick
  libtinyobjloader-dev libstb-dev libsquish-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi

presets=("$@"); [ ${#presets[@]} -eq 0 ] && presets=(dev)
jobs=$(nproc)
for preset in "${presets[@]}"; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done
