#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what .clang-format makes of it. With --fix, reformats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files '*.cpp' '*.h')
((${#files[@]} > 0)) || exit 0
if [[ "${1:-}" == "--fix" ]]; then
    clang-format -i "${files[@]}"
else
    clang-format --dry-run --Werror "${files[@]}"
fi
