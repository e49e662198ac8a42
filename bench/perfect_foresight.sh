#!/usr/bin/env bash
# Times tarn.perfect_foresight against Dynare's perfect_foresight_solver on
# the export: the RBC economy (bench/households.sh 1) over T = 100, 1000 and
# 10000 periods after a productivity shock, and the economy of 100
# households over 200 periods after a shock to each household. Both start
# from the same steady state and solve the same stacked equations; their
# paths are compared. The driver and toolbox of BUILD_DIR are installed into
# a scratch prefix; BLAS uses at most OPENBLAS_NUM_THREADS threads
# (default 4) on both sides.
# Usage: bench/perfect_foresight.sh [BUILD_DIR]   (default: build)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
export OPENBLAS_NUM_THREADS=${OPENBLAS_NUM_THREADS:-4}
"$repo/bench/households.sh" 1 > "$work/rbc.tarn"
"$repo/bench/households.sh" 100 > "$work/households100.tarn"
cd "$work"
for model in rbc households100; do
  "$work/prefix/bin/tarn" --dynare "$model.tarn" "$model"
done
octave-cli --no-gui --norc --quiet --no-history --no-window-system --eval \
  "addpath('$work/prefix/share/tarn/matlab', '$repo/bench'); perfect_foresight_vs_dynare('$work')"
