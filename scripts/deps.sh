#!/usr/bin/env bash
# Installs the Debian packages the program and its tests need, only those missing.
set -euo pipefail
packages=(g++ cmake make pkg-config qt6-base-dev libqt6sql6-sqlite libqt6opengl6-dev qt6-charts-dev qt6-multimedia-dev
          qt6-translations-l10n libsqlite3-dev sqlite3 libgl-dev fonts-liberation lld "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
