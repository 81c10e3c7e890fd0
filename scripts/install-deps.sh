#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the suite builds and runs with, when any is missing.
# Sourced by run.sh, test.sh and fuzz/run.sh; suite_install installs further packages the
# same way (fuzz/run.sh: clang and its libFuzzer runtime).
suite_install() {
  local missing=() p
  for p in "$@"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  elif command -v sudo >/dev/null 2>&1; then
    sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  else
    echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
  fi
}

# python3-fonttools cuts the font subsets of the program folder (tools/font_subsets);
# unicode-data gives the CJK radicals' ideographs the printed PDF files are mended with.
# locales: a test makes a locale with a decimal comma from its sources.
# libclang-rt-dev holds fuzzer/FuzzedDataProvider.h, which the fuzz harnesses are built with also
# when they only replay their seeds (fuzz/CMakeLists.txt).
# desktop-file-utils, appstream, python3-xdg and the menus of four desktops (gnome-menus,
# lxmenu-data, mate-menus, libgarcon-common) test the launchers and the description of an
# install, shared-mime-info (update-mime-database) its type of the homework files; dpkg-dev
# holds the tools that build the Debian package (dpkg-buildpackage).
# nlohmann-json3-dev reads and writes the homework files (homework/).
# unicode-data: the CJK radicals' ideographs, for the text of printed PDFs.
packages=(cmake g++ make python3-fonttools unicode-data qt6-base-dev libx11-dev qt6-multimedia-dev qt6-charts-dev libsqlite3-dev libgtest-dev libbenchmark-dev fonts-noto-cjk fonts-arphic-gkai00mp poppler-utils qt6-translations-l10n locales
          libclang-rt-dev nlohmann-json3-dev dpkg-dev desktop-file-utils appstream python3-xdg gnome-menus lxmenu-data mate-menus libgarcon-common
          shared-mime-info)
suite_install "${packages[@]}"

# What packaging/test-package.sh needs besides (installed by it, not here): debhelper makes the
# Debian package, lintian checks it, debootstrap makes the Debian root it is installed in,
# Xvfb, xprop (x11-utils) and xdotool show, find and work the programs' windows there.
package_test_packages=(debhelper lintian debootstrap xvfb x11-utils xdotool)
