#!/usr/bin/env bash
# Times `pelkin-cli probe` against `cat FILE > /dev/null` on a synthetic VOB of at least 1 GiB read from the page
# cache, each pinned to one core: wall time (best of RUNS, /usr/bin/time and taskset included), their ratio, and
# peak memory.
# Usage: bench/reader-vs-cat.sh [BUILD_FOLDER] [MIB] [RUNS]   (defaults: build 1100 7)
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build}"
mib="${2:-1100}"
runs="${3:-7}"
bash tools/install-deps.sh --bench
if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELKIN_GUI=OFF -DPELKIN_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target pelkin-cli pelkin_make_vob >/dev/null

folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
vob="$folder/synthetic.vob"
"$build/bench/pelkin_make_vob" "$vob" "$mib"
cat "$vob" >/dev/null # Into the page cache.

source bench/measure.sh

read -r catSeconds catKib < <(measure sh -c 'cat "$1" > /dev/null' sh "$vob")
read -r probeSeconds probeKib < <(measure "$build/pelkin-cli" probe "$vob")
"$build/pelkin-cli" probe "$vob"
awk -v mib="$mib" -v cs="$catSeconds" -v ck="$catKib" -v ps="$probeSeconds" -v pk="$probeKib" 'BEGIN {
    printf "file:  %d MiB synthetic VOB, page cache, one core, best of runs\n", mib
    printf "cat:   %.3f s  %6.0f MB/s  peak %.1f MiB\n", cs, mib * 1.048576 / cs, ck / 1024
    printf "probe: %.3f s  %6.0f MB/s  peak %.1f MiB\n", ps, mib * 1.048576 / ps, pk / 1024
    printf "ratio: %.2f x cat wall time\n", ps / cs
}'
