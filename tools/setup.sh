#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, only
# those that are missing, and the source-package entry the Windows libraries
# are built from.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsfml-dev libfreetype-dev
  libgtest-dev libbenchmark-dev
  fonts-dejavu-core
  xvfb x11-utils xdotool imagemagick sox bc
  # bench/key_latency.sh's reader of the window (velmora_screen_change)
  libx11-dev
  # the held keys' test, which holds keys down on the X server (XTest)
  libxtst-dev
  # the keyboard layout check (setxkbmap)
  x11-xkb-utils
  # full screen and window placement under a window manager
  openbox wmctrl
  libgl1-mesa-dri libglx-mesa0
  libopenal1
  # the mixer asks OpenAL itself whether a sound device opened
  libopenal-dev
  # the package checks
  file lintian desktop-file-utils appstream man-db bsdextrautils
  # the Windows game: cross compiler, source packages, Wine
  g++-mingw-w64-x86-64-posix mingw-w64-tools dpkg-dev wine64
  # its installer (wixl, msibuild, msiinfo) and the look into its resources (wrestool)
  wixl msitools icoutils
)

# Debian's source packages (bookworm main), for the Windows libraries.
deb_src=/etc/apt/sources.list.d/velmora-deb-src.sources

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ] && [ -f "$deb_src" ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
if [ ! -f "$deb_src" ]; then
  echo "Adding the deb-src entry $deb_src"
  printf '%s\n' "# Debian's source packages, for building the Windows libraries from source." \
    "Types: deb-src" "URIs: $("$(dirname "$0")/debian-mirror.sh")" "Suites: bookworm" "Components: main" \
    "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" | "${sudo_cmd[@]}" tee "$deb_src" >/dev/null
fi
export DEBIAN_FRONTEND=noninteractive
apt_get=("${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=300)
"${apt_get[@]}" update -qq
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi
