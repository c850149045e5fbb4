#!/usr/bin/env bash
# Builds the game's Debian package with CPack: a release build of `crease` alone (no tests or
# benchmarks) in build-package/, installed under /usr, its dependencies found by
# dpkg-shlibdeps from the libraries it links. Prints the path of the .deb.
#
#   scripts/package.sh            then: apt install ./build-package/crease_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in file dpkg-shlibdeps cpack; do
  command -v "$tool" >/dev/null || { echo "package: $tool is missing; run scripts/setup.sh" >&2; exit 1; }
done
build_dir=${CREASE_PACKAGE_DIR:-build-package}
jobs=${CREASE_JOBS:-$(nproc)}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$build_dir" -j "$jobs" --target crease
(cd "$build_dir" && rm -f ./*.deb && cpack -G DEB >/dev/null)
ls "$PWD/$build_dir"/*.deb
