#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh --gui
export QT_QPA_PLATFORM=offscreen
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
    XDG_RUNTIME_DIR="$(mktemp -d)"
    export XDG_RUNTIME_DIR
    chmod 700 "$XDG_RUNTIME_DIR"
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELKIN_WERROR=ON -DPELKIN_GUI=ON -DPELKIN_TESTS=ON -DPELKIN_BENCH=ON
cmake --build build --parallel "$(nproc)"
cd build
# A test that hangs fails after five minutes instead of holding the run.
ctest --output-on-failure --no-tests=error --timeout 300 --parallel "$(nproc)"
