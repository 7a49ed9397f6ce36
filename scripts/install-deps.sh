#!/usr/bin/env bash
# Installs from Debian's packages whatever building, running and testing
# Kestrava needs and this machine lacks. Run as root.
set -euo pipefail

packages=(
    cmake ninja-build g++ clang          # toolchains: the tests build with both compilers
    qt6-base-dev                         # Qt 6 Widgets and QtTest
    qt6-translations-l10n                # Qt's own texts (edit menus, message boxes) in Chinese
    xvfb xauth                           # a real X server for the window tests
    fonts-wqy-zenhei                     # default CJK face
    fonts-arphic-uming fonts-arphic-ukai # Song and brush faces
    fonts-dejavu-core                    # serif face for Latin labels
    fonts-dejavu-extra                   # its condensed face: the diagram's narrow Latin labels
    fonts-noto-cjk                       # thin Song face whose strokes stay whole unantialiased: the diagram's title
    locales                              # de_DE.UTF-8 for the decimal-point test
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if ((${#missing[@]})); then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi

if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^de_DE\.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' >> /etc/locale.gen
    locale-gen
fi
