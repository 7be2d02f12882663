#!/usr/bin/env bash
# Installs what the build and the tests need from Debian's archive, when missing,
# then configures and builds into ./build.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake g++ ninja-build pkg-config qt6-base-dev qt6-image-formats-plugins libgl-dev
          libgtest-dev libgmock-dev clang-format clang fonts-liberation tzdata python3-xlrd nodejs pandoc
          poppler-utils)
# A font with the control pictures that names with control characters are shown with.
packages+=(fonts-freefont-ttf)
# The file server's record unpacker and a FAT volume through FUSE, for the platform tests.
packages+=(python3-samba fusefat dosfstools)
# The two renamers bench_window compares the window with.
packages+=(rename mmv)
# The X server and the input tool bench_xvfb_window runs the built program with.
packages+=(xvfb xdotool)
# The desktop files, their validators, the Debian package tools and checker,
# and gio, which tells what opens folders.
packages+=(librsvg2-bin dpkg-dev file desktop-file-utils appstream lintian libglib2.0-bin)
# gnumeric's ssconvert, one of the readers the saved spreadsheet is read back with.
packages+=(gnumeric)
# The readers of photo and audio tags behind the pattern's tokens, and the
# tool bench_metadata renames by date taken with for comparison.
packages+=(libexiv2-dev libtag1-dev libimage-exiftool-perl)
# The print system's library: printing hands its jobs over itself.
packages+=(libcups2-dev)
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
updated=false
install() {
  if [ "$updated" = false ]; then
    "${sudo[@]}" apt-get update -qq
    updated=true
  fi
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "$@"
}

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  install "${missing[@]}"
fi
# Debian's nodejs comes without npm, a NodeSource nodejs bundles it (and
# conflicts with Debian's npm package): add Debian's only where none is there.
if ! command -v npm >/dev/null 2>&1; then
  install npm
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${VELLICOR_CMAKE_ARGS:-}
cmake --build build
