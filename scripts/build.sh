#!/usr/bin/env bash
# Configures and builds the game and its tests with wineg++ into ${BUILD_DIR:-build}.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
jobs=${JOBS:-$(nproc)}

# A developer's machine with ccache shares compiled objects between checkouts; CI has none.
launcher=()
if command -v ccache >/dev/null 2>&1 && [ -z "${NO_CCACHE:-}" ]; then
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# Configured every time: folders gain their first CMakeLists as the project grows.
CXX=wineg++-stable cmake -S "$root" -B "$build" "${launcher[@]}" \
  -DCMAKE_CXX_COMPILER=wineg++-stable \
  -DCMAKE_LIBRARY_ARCHITECTURE=x86_64-linux-gnu \
  -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
# CONFIGURE_ONLY=1 stops here; TARGETS="a b" builds only those targets (and what they need).
if [ -n "${CONFIGURE_ONLY:-}" ]; then
  exit 0
elif [ -n "${TARGETS:-}" ]; then
  cmake --build "$build" -j "$jobs" --target $TARGETS
else
  cmake --build "$build" -j "$jobs"
fi
