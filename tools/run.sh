#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job on the bundled sample DVD title.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELKIN_GUI=OFF -DPELKIN_BENCH=OFF -DPELKIN_TESTS=OFF >/dev/null
cmake --build build-run --parallel "$(nproc)" --target pelkin-cli
./build-run/pelkin-cli probe samples/title1/VIDEO_TS/VTS_01_1.VOB
