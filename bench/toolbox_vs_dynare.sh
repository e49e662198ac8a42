#!/usr/bin/env bash
# Times the toolbox's tarn.steady + tarn.solve against Dynare's steady +
# stoch_simul(order=1) on the economy of examples/households.tarn with N kinds
# of household, for N = 100 and 1000 unless other sizes are given, and says
# where the toolbox's time goes. The driver and toolbox of BUILD_DIR are
# installed into a scratch prefix; Dynare runs when it is installed (Debian's
# dynare package), else it is skipped with a message. BLAS uses at most
# OPENBLAS_NUM_THREADS threads (default 4) on both sides.
# Usage: bench/toolbox_vs_dynare.sh [BUILD_DIR [N ...]]   (defaults: build, 100 1000)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
shift || true
sizes=${*:-100 1000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
export OPENBLAS_NUM_THREADS=${OPENBLAS_NUM_THREADS:-4}
cd "$work"
octave-cli --no-gui --norc --quiet --no-history --no-window-system --eval \
  "addpath('$work/prefix/share/tarn/matlab', '$repo/bench'); toolbox_vs_dynare([$sizes], '$work')"
