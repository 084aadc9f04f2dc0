#!/usr/bin/env bash
# Resident memory of the desktop game after touring every room once and twice, and the game's
# own share (minus a bare GLES2 window), under Xvfb when there is no display.
#   usage: bench/memory.sh [BUILD_DIR]   (builds tenrooms_memory_bench there first)
set -euo pipefail
build="${1:-build/release}"
cmake --build "$build" --target tenrooms_memory_bench >/dev/null
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$build/tenrooms_memory_bench"
fi
exec "$build/tenrooms_memory_bench"
