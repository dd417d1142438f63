#!/usr/bin/env bash
# Installs, as root on Debian 12, the packages that building, testing and looking at Pelkin need and that are
# missing. Usage: tools/install-deps.sh [--gui] [--samples] [--corpus] [--fuzz] [--bench] [--package]
set -euo pipefail

# dpkg-dev and file: cpack finds the Debian package's library dependencies with them.
packages=(cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev clang-format python3 imagemagick dpkg-dev
    file)
for option in "$@"; do
    case "$option" in
    --gui) packages+=(qt6-base-dev fonts-dejavu-core xvfb xauth xdotool chromium-headless-shell) ;;
    --samples) packages+=(ffmpeg dvdauthor fonts-dejavu-core fontconfig) ;;
    --corpus)
        packages+=(ffmpeg dvdauthor python3-pil python3-numpy fonts-dejavu-core fonts-dejavu-extra fonts-liberation2
            fonts-freefont-ttf fonts-noto-core fonts-urw-base35 fonts-open-sans fonts-cabin fonts-lato
            fonts-linuxlibertine fonts-cantarell fonts-go fonts-league-spartan fonts-quicksand fonts-comfortaa
            fonts-roboto-slab fonts-roboto-unhinted fonts-ebgaramond fonts-cmu fonts-courier-prime)
        ;;
    --fuzz) packages+=(clang libclang-rt-14-dev) ;;
    --bench) packages+=(time) ;;
    --package) packages+=(debootstrap) ;; # tools/check-deb.sh
    *) echo "install-deps.sh: unknown option $option" >&2; exit 2 ;;
    esac
done

missing=()
for package in "${packages[@]}"; do
    if [[ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null || true)" != ii* ]]; then
        missing+=("$package")
    fi
done
if ((${#missing[@]} > 0)); then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get -o DPkg::Lock::Timeout=600 update -q
    apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
fi
