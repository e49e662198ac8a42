#!/usr/bin/env bash
# Times tarn.steady against Dynare's steady on TARN's export of every model
# of the steady-state suite (tests/toolbox/steady_suite.m), from two starts
# each: no guess (Dynare: no initval, so every variable starts at 0) and
# every variable at 1 (Dynare's conventional initval). Prints per model and
# start whether each converged and in how much time, whether the two found
# the same steady state, and the totals. The driver and toolbox of
# BUILD_DIR are installed into a scratch prefix; Dynare must be installed.
# Usage: bench/steady_suite.sh [BUILD_DIR]   (default: build)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
export OPENBLAS_NUM_THREADS=${OPENBLAS_NUM_THREADS:-4}
cd "$work"
octave-cli --no-gui --norc --quiet --no-history --no-window-system --eval \
  "addpath('$work/prefix/share/tarn/matlab', '$repo/bench', '$repo/tests/toolbox'); steady_suite_bench('$repo', '$work')"
