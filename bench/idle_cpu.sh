#!/usr/bin/env bash
# CPU used by 10 s of the real window (under Xvfb when there is no display): an idle game scene
# against a scene that changes every frame.   usage: bench/idle_cpu.sh [BUILD_DIR]
set -euo pipefail
build="${1:-build/release}"
game="$build/tenrooms"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
measure() { # scene
    /usr/bin/time -f "$1: user %U s, system %S s, wall %e s" \
        timeout -s INT 10 "$game" --assets "$build/assets" --data-dir "$data" --scene "$1" \
        >/dev/null 2>"$data/err" || true
    tail -1 "$data/err"
}
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    # No screen: run this script again on a virtual one.
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build"
fi
measure GameScene
measure RenderTestBusy
