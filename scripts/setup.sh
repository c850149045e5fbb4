#!/usr/bin/env bash
# Installs every Debian package Crease needs to build, test and run. This is the only place
# that lists them. Safe to run again: it installs only what is missing.
# Works as root, or as a normal user with sudo.
set -euo pipefail

packages=(
  # toolchain and build; python3 runs the asset scripts (sounds, icon, ground)
  build-essential cmake ninja-build pkg-config git ca-certificates python3
  # the .deb (scripts/package.sh): CPack reads the binaries' dependencies with file and
  # dpkg-shlibdeps
  file dpkg-dev
  # fuzzing (libFuzzer ships with clang's runtime)
  clang libclang-rt-14-dev
  # tests and benchmarks (jq for the kill-campaign script)
  googletest libgtest-dev libgmock-dev libbenchmark-dev jq
  # libraries (Boost for Beast: the multiplayer client's WebSockets and the game server)
  nlohmann-json3-dev libsqlite3-dev libsodium-dev libboost1.81-dev libcurl4-openssl-dev
  # the game server: PostgreSQL through libpqxx; its tests and load
  libpqxx-dev postgresql wrk chromium curl
  # the multiplayer server across several processes
  redis-server
  # the desktop window: SDL2 (and its mixer for the sounds), OpenGL through libepoxy, Dear
  # ImGui, stb (PNG), glm, a TrueType font
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libgl-dev libimgui-dev libstb-dev libglm-dev fonts-dejavu-core
  # window tests: a virtual X server, Mesa's software renderer, OCR of screenshots
  xvfb xauth libgl1-mesa-dri tesseract-ocr tesseract-ocr-eng
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# The multiplayer server runs on Node.js; a machine without it gets Debian's.
command -v node >/dev/null && command -v npm >/dev/null || missing+=(nodejs npm)

if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi
if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#packages[@]} packages present"
else
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The multiplayer server's npm packages, exactly as locked in its package-lock.json.
mp_dir="$(dirname "$0")/../servers/multiplayer"
if [ ! -f "$mp_dir/node_modules/.package-lock.json" ] || [ "$mp_dir/package-lock.json" -nt "$mp_dir/node_modules/.package-lock.json" ]; then
  echo "setup: installing the multiplayer server's npm packages"
  (cd "$mp_dir" && npm ci --no-audit --no-fund --loglevel=error)
fi
