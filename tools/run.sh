#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job: rips the English subtitles of the bundled sample DVD
# title with its bundled taught matrix, then joins the pairs of apostrophes that the font draws for a double quote.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELKIN_GUI=OFF -DPELKIN_BENCH=OFF -DPELKIN_TESTS=OFF >/dev/null
cmake --build build-run --parallel "$(nproc)" --target pelkin-cli

# The default, automatic spacing and line finding read the sample as it is (samples/README.md gives the numbers
# that the fixed settings need instead).
./build-run/pelkin-cli rip samples/title1/VIDEO_TS/VTS_01_1.VOB --matrix samples/title1/title1-en.sum --stream 0x20 \
    --no-teach -o build-run/title1-en-ocr.plk
./build-run/pelkin-cli correct --quotes -o build-run/title1-en.plk build-run/title1-en-ocr.plk
echo "Subtitles of samples/title1 (English): $(pwd)/build-run/title1-en.plk"
