#!/usr/bin/env bash
# Installs the dependencies, builds the tarn driver and compiles an example
# model into the MATLAB files out/<name>_FOC.m, out/<name>_JAC.m, out/<name>_INFO.m.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
model=${1:-examples/rbc.tarn}
name=$(basename "$model" .tarn)
cmake -S . -B build-run -DTARN_TESTS=OFF
cmake --build build-run -j "$(nproc)" --target tarn_cli
mkdir -p out
./build-run/tarn "$model" "out/$name"
echo "wrote out/${name}_FOC.m, out/${name}_JAC.m and out/${name}_INFO.m"
