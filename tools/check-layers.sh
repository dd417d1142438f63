#!/usr/bin/env bash
# Fails when the core includes a Qt header, or when a folder includes one that comes after it in the order
# core < imaging, matrix, document < ocr < extraction < ui, cli < app.
set -euo pipefail
cd "$(dirname "$0")/.."

rank() {
    case "$1" in
    core) echo 0 ;;
    imaging | matrix | document) echo 1 ;;
    ocr) echo 2 ;;
    extraction) echo 3 ;;
    ui | cli) echo 4 ;;
    app) echo 5 ;;
    *) echo 9 ;;
    esac
}

status=0
for folder in core imaging matrix document ocr extraction; do
    if grep -rnE '#include <Q|#include "Q' "src/$folder" 2>/dev/null; then
        echo "check-layers: src/$folder includes Qt" >&2
        status=1
    fi
done
while IFS=: read -r file _ include; do
    own="$(echo "$file" | cut -d/ -f2)"
    used="$(echo "$include" | sed -E 's/.*#include "([a-z]+)\/.*/\1/')"
    if [[ "$(rank "$used")" -gt "$(rank "$own")" ]] || { [[ "$(rank "$used")" == "$(rank "$own")" ]] && [[ "$used" != "$own" ]]; }; then
        echo "check-layers: $file uses $used, which comes after $own" >&2
        status=1
    fi
done < <(grep -rnE '#include "[a-z]+/' src || true)
exit "$status"
