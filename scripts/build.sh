#!/usr/bin/env bash
# Configures and builds Crease (the game, its tools, tests and benchmarks) into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${CREASE_BUILD_DIR:-build}
jobs=${CREASE_JOBS:-$(nproc)}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=${CREASE_BUILD_TYPE:-RelWithDebInfo} >/dev/null
cmake --build "$build_dir" -j "$jobs"
