#!/usr/bin/env bash
# Builds the core and the command line without Qt under AddressSanitizer and UndefinedBehaviorSanitizer and runs
# their tests; any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELKIN_WERROR=ON -DPELKIN_GUI=OFF -DPELKIN_SANITIZE=ON -DPELKIN_BENCH=OFF
cmake --build build-sanitize --parallel "$(nproc)"
cd build-sanitize
# A test that hangs fails after five minutes instead of holding the run.
ctest --output-on-failure --no-tests=error --timeout 300 --parallel "$(nproc)"
