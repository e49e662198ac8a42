#!/usr/bin/env bash
# Times tarn.steady on the N-household economy of bench/households.sh (N
# households, each an RBC economy of its own), for N = 100 and 1000 unless
# other sizes are given: from no guess and from a guess of consumption,
# capital and hours, with the time of each part (parameters, decomposition,
# start, Newton's method) and of one evaluation of the generated residuals
# and Jacobian, which are most of it. The driver and toolbox of BUILD_DIR
# are installed into a scratch prefix.
# Usage: bench/steady_households.sh [BUILD_DIR [N ...]]   (defaults: build, 100 1000)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
shift || true
sizes=${*:-100 1000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
export OPENBLAS_NUM_THREADS=${OPENBLAS_NUM_THREADS:-4}
for n in $sizes; do
  bash "$repo/bench/households.sh" "$n" >"$work/households$n.tarn"
  "$work/prefix/bin/tarn" "$work/households$n.tarn" "$work/households$n"
done
cd "$work"
octave-cli --no-gui --norc --quiet --no-history --no-window-system --eval \
  "addpath('$work/prefix/share/tarn/matlab', '$repo/bench'); steady_households([$sizes], '$work')"
