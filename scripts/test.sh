#!/usr/bin/env bash
# Builds everything and runs every test: the unit and end-to-end tests through CTest, then a
# short run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${CREASE_BUILD_DIR:-build}
./scripts/build.sh
(cd "$build_dir" && ctest --output-on-failure -j "$(nproc)" --timeout 600)
./scripts/fuzz.sh "${CREASE_FUZZ_SECONDS:-10}"
