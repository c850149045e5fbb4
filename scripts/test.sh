#!/usr/bin/env bash
# Builds everything and runs every test: the unit and end-to-end tests through CTest, the same
# suite built with the address and undefined-behaviour sanitizers (a use-after-free or an
# overflow fails the run; the long statistical checks run in the normal build only), then a
# short run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${CREASE_BUILD_DIR:-build}
sanitize_dir=${CREASE_SANITIZE_BUILD_DIR:-build-sanitize}
jobs=${CREASE_JOBS:-$(nproc)}
./scripts/build.sh
(cd "$build_dir" && ctest --output-on-failure -j "$(nproc)" --timeout 600)

# The sanitizer build: its own folder, the same sources and tests.
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B "$sanitize_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="$sanitize" >/dev/null
cmake --build "$sanitize_dir" -j "$jobs"
# The statistical checks play thousands of matches and balls; under the sanitizers they would
# take most of an hour and find nothing the shorter tests do not reach.
long_checks='SimStatistics\.|OverTwoThousandBalls|RealMatches\.|PlayLikeT20|Statistic'
# The tests that open a window or an audio device load the system's display, D-Bus, GL and
# sound libraries, which keep memory to the end of the process: they run with the leak check
# off, everything else on. A new test suite of that kind goes into this list.
window_tests='GroundView|MatchMoments\.|PlayWindow\.|Window|MenuBack\.|PlaySound\.|SdlAudioBackend'
export UBSAN_OPTIONS=print_stacktrace=1
(cd "$sanitize_dir" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  ctest --output-on-failure -j "$(nproc)" --timeout 900 -E "$long_checks|$window_tests")
(cd "$sanitize_dir" && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
  ctest --output-on-failure -j "$(nproc)" --timeout 900 -R "$window_tests" -E "$long_checks")

./scripts/fuzz.sh "${CREASE_FUZZ_SECONDS:-10}"
