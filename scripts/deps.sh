#!/usr/bin/env bash
# Installs what building and testing need, when it is missing: the MinGW-w64
# cross compiler, Wine, Xvfb, CJK fonts, the Chinese locale, GoogleTest, the
# pinyin source data and LibreOffice Calc (the test that a spreadsheet program
# reads the exports). Safe to run again.
set -euo pipefail
pkgs=(cmake g++ make libgtest-dev googletest g++-mingw-w64-x86-64 wine wine64 xvfb fonts-noto-cjk fonts-wine
      locales xdotool imagemagick x11-utils unicode-data python3 clang libclang-rt-14-dev nlohmann-json3-dev
      clang-format libreoffice-calc-nogui)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
SUDO=""
[ "$(id -u)" = 0 ] || SUDO="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if ! locale -a 2>/dev/null | grep -qi '^zh_CN\.utf-\?8$'; then
  $SUDO sed -i 's/^# *zh_CN.UTF-8 UTF-8/zh_CN.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi
