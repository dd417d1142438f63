#!/usr/bin/env bash
# Starts the desktop program. Without a display it runs it under Xvfb and saves a screenshot of the screen to
# build/pelkin-screen.png (or the file given), so that the command still shows what the program looks like.
# Usage: tools/show-gui.sh [SCREENSHOT.png]
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh --gui
if [[ ! -x build/pelkin ]]; then
    cmake -S . -B build -G Ninja -DPELKIN_GUI=ON >/dev/null
    cmake --build build --target pelkin
fi
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
    exec ./build/pelkin
fi

shot="$(realpath -m "${1:-build/pelkin-screen.png}")"
xvfb-run -a -s '-screen 0 1280x1024x24' bash -c '
    ./build/pelkin &
    pid=$!
    xdotool search --sync --onlyvisible --name "Pelkin 0.7b" >/dev/null
    sleep 1
    import -window root "$1"
    kill "$pid"
' show-gui "$shot"
echo "Screenshot of the program under Xvfb: $shot"
