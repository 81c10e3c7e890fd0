#!/usr/bin/env bash
# Installs the Debian packages the suite builds and runs with, when any is missing.
# Sourced by run.sh and test.sh.
packages=(cmake g++ make qt6-base-dev qt6-charts-dev libsqlite3-dev libgtest-dev libbenchmark-dev fonts-noto-cjk fonts-arphic-gkai00mp poppler-utils qt6-translations-l10n)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  elif command -v sudo >/dev/null 2>&1; then
    sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  else
    echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
  fi
fi
