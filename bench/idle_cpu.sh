#!/usr/bin/env bash
# CPU used by the real window (under Xvfb when there is no display) while it sits still: an idle
# game scene against a scene that changes every frame. Each is measured over 10 s that start
# once the game is up (3 s after launch), so loading is not counted.
#   usage: bench/idle_cpu.sh [BUILD_DIR]
set -euo pipefail
build="${1:-build/release}"
game="$build/tenrooms"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
settle=3
span=10
ticks() { # pid: user + system clock ticks so far
    awk '{print $14 + $15}' "/proc/$1/stat"
}
measure() { # scene
    "$game" --assets "$build/assets" --data-dir "$data" --scene "$1" >/dev/null 2>"$data/err" &
    local pid=$!
    sleep "$settle"
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "$1: the game stopped during start-up: $(tail -1 "$data/err")" >&2
        return 1
    fi
    local t0 c0 t1 c1
    t0=$(date +%s.%N)
    c0=$(ticks "$pid")
    sleep "$span"
    c1=$(ticks "$pid")
    t1=$(date +%s.%N)
    kill -TERM "$pid" # SDL turns it into a quit (a background job ignores SIGINT)
    wait "$pid" || true
    awk -v c="$((c1 - c0))" -v hz="$(getconf CLK_TCK)" -v t0="$t0" -v t1="$t1" -v s="$1" \
        'BEGIN { printf "%s: %.2f s of CPU in %.1f s after start-up (%.1f %%)\n", s, c / hz, t1 - t0, 100 * c / hz / (t1 - t0) }'
}
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    # No screen: run this script again on a virtual one.
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build"
fi
measure GameScene
measure RenderTestBusy
