#!/usr/bin/env bash
# Installs the Debian package into a clean Debian 12 chroot, as a user installs it, and runs both programs there:
# pelkin-cli --help, and pelkin under Xvfb, with a screenshot of its window. As root; the chroot is made with
# debootstrap from the mirror that this machine's apt uses (a few minutes and about 300 MB the first time) and
# kept in build-chroot for the next run. Not part of CI: it fetches from the archive and takes minutes.
# Usage: tools/check-deb.sh [PACKAGE.deb] [SCREENSHOT.png]
set -euo pipefail
cd "$(dirname "$0")/.."

package="${1:-$(ls build/pelkin_*_amd64.deb 2>/dev/null | head -n 1)}"
screenshot="${2:-build/pelkin-deb-screen.png}"
[[ -f "$package" ]] || { echo "check-deb.sh: no package; build one with (cd build && cpack)" >&2; exit 2; }
root="$PWD/build-chroot"

# The first Debian archive named in this machine's apt sources, in either of their two forms.
mirror="$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | grep -v security | head -n 1)"
[[ -n "$mirror" ]] || mirror="$(awk '$1 == "deb" && $2 !~ /security/ { print $2; exit }' /etc/apt/sources.list 2>/dev/null)"
[[ -n "$mirror" ]] || { echo "check-deb.sh: no Debian archive in the apt sources" >&2; exit 1; }

for tool in debootstrap convert; do
    command -v "$tool" >/dev/null || { echo "check-deb.sh: $tool is missing (apt-get install debootstrap imagemagick)" >&2; exit 1; }
done
if [[ ! -f "$root/.made" ]]; then
    rm -rf "$root"
    echo "Making a Debian 12 chroot in $root from $mirror"
    debootstrap --variant=minbase bookworm "$root" "$mirror" >"$PWD/build/debootstrap.log" 2>&1 \
        || { tail -20 "$PWD/build/debootstrap.log" >&2; exit 1; }
    touch "$root/.made"
fi

mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
trap 'umount "$root/dev" "$root/proc"' EXIT
inside() { chroot "$root" env DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 HOME=/root "$@"; }

# A fresh copy of the chroot's state for the package: remove an earlier install first.
inside dpkg --purge pelkin >/dev/null 2>&1 || true
mkdir -p "$root/opt/pelkin-check"
cp "$package" "$root/opt/pelkin-check/"
inside apt-get -q update >/dev/null
inside apt-get -q install -y "./opt/pelkin-check/$(basename "$package")" </dev/null | tail -3
echo "--- pelkin-cli --help"
inside pelkin-cli --help
echo "--- pelkin --help"
inside pelkin --help | head -n 3
echo "--- installed files"
inside dpkg -L pelkin | grep -E 'bin/|\.desktop|\.svg|man1|copyright'

# The desktop program in a virtual X server; xwd takes the screen, convert makes it a PNG outside.
inside apt-get -q install -y --no-install-recommends xvfb xauth x11-apps </dev/null >/dev/null
inside xvfb-run -a -s '-screen 0 1024x768x24' sh -c 'pelkin & sleep 4; xwd -root -silent >/opt/pelkin-check/screen.xwd; kill $!'
convert "xwd:$root/opt/pelkin-check/screen.xwd" "$screenshot"
echo "Screenshot of pelkin in the chroot: $screenshot"
