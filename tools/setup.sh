#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, only
# those that are missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsfml-dev libfreetype-dev
  libgtest-dev libbenchmark-dev
  fonts-dejavu-core
  xvfb x11-utils xdotool imagemagick sox bc
  libgl1-mesa-dri libglx-mesa0
  libopenal1
  dpkg-dev file lintian desktop-file-utils appstream man-db bsdextrautils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq -o DPkg::Lock::Timeout=300
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=300 "${missing[@]}"
