# Sourced by the scripts: the repository's root, how many jobs to build with, and ccache.
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# nproc counts the cores this process may use (taskset, a container's limit), not the machine's.
jobs="$(nproc 2>/dev/null || echo 2)"
# Compiles go through ccache when it is installed. Its cache stays where ccache keeps it (by
# default ~/.cache/ccache), outside the clone, so a fresh clone on the same machine reuses it;
# paths are hashed relative to the clone, so the clone's own folder does not matter. A cold
# cache only makes the first build slower.
if command -v ccache >/dev/null 2>&1; then
    export CMAKE_C_COMPILER_LAUNCHER="${CMAKE_C_COMPILER_LAUNCHER:-ccache}"
    export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}"
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$repo}"
    export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
fi
