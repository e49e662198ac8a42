#!/usr/bin/env bash
# Times the toolbox's whole job (tarn.steady + tarn.solve + tarn.irf) against
# Dynare's steady + stoch_simul(order=1) on the economy of
# examples/households.tarn with N kinds of household, for N = 100, 300, 1000
# and 3000 unless other sizes are given, and says where the toolbox's time
# goes; then a parameter sweep of SWEEP_POINTS points (default 64) on
# SWEEP_N households (default 100) on 1 and 4 workers. The driver and toolbox
# of BUILD_DIR are installed into a scratch prefix; Dynare runs up to
# DYNARE_MAX_N households (default 300) when it is installed (Debian's
# dynare package), else it is skipped with a message. BLAS uses at most
# OPENBLAS_NUM_THREADS threads (default 4) on both sides, one per worker in
# the sweep.
# Usage: bench/toolbox_vs_dynare.sh [BUILD_DIR [N ...]]   (defaults: build, 100 300 1000 3000)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
shift || true
sizes=${*:-100 300 1000 3000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
octave="octave-cli --no-gui --norc --quiet --no-history --no-window-system"
paths="addpath('$work/prefix/share/tarn/matlab', '$repo/bench', '$repo/examples')"
cd "$work"
OPENBLAS_NUM_THREADS=${OPENBLAS_NUM_THREADS:-4} $octave --eval \
  "$paths; toolbox_vs_dynare([$sizes], '$work', ${DYNARE_MAX_N:-300})"
OPENBLAS_NUM_THREADS=1 $octave --eval \
  "$paths; sweep_households(${SWEEP_N:-100}, ${SWEEP_POINTS:-64}, [1 4], '$work')"
