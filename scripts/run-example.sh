#!/usr/bin/env bash
# Installs the dependencies, builds and installs TARN into build-run/prefix and
# compiles an example model into the MATLAB files out/<name>_FOC.m, _JAC.m,
# _INFO.m and _MODEL.m. For the RBC example (the default) it then runs
# examples/rbc_irf.m in Octave with the installed toolbox: steady state,
# first-order solution, moments, impulse responses and out/rbc_irf.png.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
model=${1:-examples/rbc.tarn}
name=$(basename "$model" .tarn)
prefix=$PWD/build-run/prefix
cmake -S . -B build-run -DTARN_TESTS=OFF
cmake --build build-run -j "$(nproc)"
cmake --install build-run --prefix "$prefix" >/dev/null
mkdir -p out
"$prefix/bin/tarn" "$model" "out/$name"
echo "wrote out/${name}_FOC.m, out/${name}_JAC.m, out/${name}_INFO.m and out/${name}_MODEL.m"
if [ "$model" = examples/rbc.tarn ]; then
  octave-cli --no-gui --norc --quiet --no-history --no-window-system \
    --eval "addpath('$prefix/share/tarn/matlab'); run('examples/rbc_irf.m')"
fi
