#!/usr/bin/env bash
# Times `pelkin-cli rip --no-teach` with the sample's taught matrix against `cat FILE > /dev/null` on a VOB of at
# least 1 GiB with a real subtitle unit every 3 s, read from the page cache, each pinned to one core: wall time
# (best of RUNS, /usr/bin/time and taskset included), their ratio, subpictures per second and peak memory.
# Usage: bench/rip-vs-cat.sh [BUILD_FOLDER] [MIB] [RUNS]   (defaults: build 1100 5)
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build}"
mib="${2:-1100}"
runs="${3:-5}"
bash tools/install-deps.sh --bench
if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELKIN_GUI=OFF -DPELKIN_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target pelkin-cli pelkin_make_rip_vob >/dev/null

folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
vob="$folder/title.vob"
"$build/bench/pelkin_make_rip_vob" samples/title1/VIDEO_TS/VTS_01_1.VOB "$vob" "$mib"
cat "$vob" >/dev/null # Into the page cache.
rip=("$build/pelkin-cli" rip "$vob" --matrix samples/title1/title1-en.sum --min-space-width 11 --min-inter-line 2
    --no-teach -o "$folder/title.plk")

source bench/measure.sh

read -r catSeconds catKib < <(measure sh -c 'cat "$1" > /dev/null' sh "$vob")
read -r ripSeconds ripKib < <(measure "${rip[@]}")
cat "$folder/stderr.txt"
subPictures="$(sed -n 's/^pelkin-cli rip: \([0-9]*\) subpictures.*/\1/p' "$folder/stderr.txt")"
awk -v mib="$mib" -v cs="$catSeconds" -v ck="$catKib" -v rs="$ripSeconds" -v rk="$ripKib" -v n="$subPictures" 'BEGIN {
    printf "file:  %d MiB VOB, %d subpictures, page cache, one core, best of runs\n", mib, n
    printf "cat:   %.3f s  %6.0f MB/s  peak %.1f MiB\n", cs, mib * 1.048576 / cs, ck / 1024
    printf "rip:   %.3f s  %6.0f MB/s  peak %.1f MiB  %.0f subpictures/s\n", rs, mib * 1.048576 / rs, rk / 1024, n / rs
    printf "ratio: %.2f x cat wall time\n", rs / cs
}'
