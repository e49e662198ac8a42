#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given number
# of seconds (default 60) on a seed corpus from the examples, the test models
# and fuzz/seeds.
# A finding fails the run; the crashing input is left in build-fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
if ! command -v clang++ >/dev/null || ! dpkg -s libclang-rt-14-dev >/dev/null 2>&1; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends clang libclang-rt-14-dev
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DTARN_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz -j "$(nproc)" --target fuzz_parse fuzz_pipeline

seeds=build-fuzz/seeds
mkdir -p "$seeds" build-fuzz/findings
cp examples/*.tarn tests/models/*.tarn tests/dynare/*.tarn fuzz/seeds/*.tarn "$seeds"/
export ASAN_OPTIONS=detect_leaks=1
for target in fuzz_parse fuzz_pipeline; do
  corpus=build-fuzz/corpus-$target
  mkdir -p "$corpus"
  ./build-fuzz/fuzz/$target -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -dict=fuzz/tarn.dict -artifact_prefix=build-fuzz/findings/ -print_final_stats=1 \
    "$corpus" "$seeds"
done
