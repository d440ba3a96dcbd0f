#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need; with --fuzz, also the clang
# that builds the fuzz preset (scripts/fuzz.sh asks for it). Idempotent; silent when everything is
# already there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config libbullet-dev libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libopengl-dev libglm-dev libstb-dev libcurl4-openssl-dev libcpp-httplib-dev libssl-dev zlib1g-dev
  nlohmann-json3-dev libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev libicu-dev
  libgl1-mesa-dri fonts-dejavu-core openssl ca-certificates
)
# Debian 12's default clang (14) cannot compile some of our C++20.
if [ "${1:-}" = "--fuzz" ]; then
  PACKAGES+=(clang-16 libclang-rt-16-dev)
fi

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || { echo "setup: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  SUDO=(sudo)
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
