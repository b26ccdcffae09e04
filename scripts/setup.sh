#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any are missing.
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-mixer-dev libepoxy-dev libbullet-dev
  libbox2d-dev librecast-dev libimgui-dev libstb-dev libglm-dev nlohmann-json3-dev libgtest-dev
  libgmock-dev libbenchmark-dev libfreetype-dev fonts-dejavu-core fonts-wqy-microhei clang libclang-rt-14-dev
  lld desktop-file-utils dpkg-dev file)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt_get=(apt-get)
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  apt_get=(sudo -n apt-get)
else
  echo "setup: these Debian packages are missing: ${missing[*]}" >&2
  echo "setup: install them as root:  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${apt_get[@]}" update -qq
"${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"
