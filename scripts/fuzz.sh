#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers) and runs
# each for the given number of seconds (default 60). A crash fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build_dir=${CREASE_FUZZ_BUILD_DIR:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCREASE_FUZZ=ON >/dev/null
cmake --build "$build_dir" -j "${CREASE_JOBS:-$(nproc)}" --target crease-fuzzers
shopt -s nullglob
targets=("$build_dir"/fuzz/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then echo "fuzz: no targets"; exit 0; fi
for t in "${targets[@]}"; do
  name=$(basename "$t")
  corpus="$build_dir/corpus/$name"
  mkdir -p "$corpus"
  seeds=(); [ -d "fuzz/corpus/${name#fuzz_}" ] && seeds=("fuzz/corpus/${name#fuzz_}")
  echo "fuzz: $name for ${seconds}s"
  "$t" -max_total_time="$seconds" -print_final_stats=0 "$corpus" "${seeds[@]}" \
    >"$build_dir/$name.log" 2>&1 || { tail -40 "$build_dir/$name.log"; echo "fuzz: $name FAILED"; exit 1; }
  grep -E '^Done|#[0-9]+ *DONE' "$build_dir/$name.log" | tail -1 || true
done
echo "fuzz: all targets clean"
