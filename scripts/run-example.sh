#!/usr/bin/env bash
# Installs the dependencies, builds TARN into build-run/, installs it into
# build-run/prefix/ and compiles an example model (default examples/rbc.tarn)
# into out/<name>_*.m. For the RBC example it then runs examples/rbc_irf.m in
# Octave with the installed toolbox, which takes the parameters and starting
# values from the model file (no parameter struct): steady state with theta
# calibrated, first-order solution, moments, impulse responses and
# out/rbc_irf.png. What the installation and the build print goes to
# build-run/build.log and is shown only when they fail.
set -euo pipefail
cd "$(dirname "$0")/.."
model=${1:-examples/rbc.tarn}
name=$(basename "$model" .tarn)
prefix=$PWD/build-run/prefix
log=build-run/build.log
mkdir -p build-run out
if ! { bash scripts/install-deps.sh &&
       cmake -S . -B build-run -DTARN_TESTS=OFF &&
       cmake --build build-run -j "$(nproc)" &&
       cmake --install build-run --prefix "$prefix"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "run-example: building or installing tarn failed; the output above is also in $log" >&2
  exit 1
fi
"$prefix/bin/tarn" "$model" "out/$name"
echo "wrote" $(find out -maxdepth 1 -name "${name}_*.m" -newer "$log" | sort)
if [ "$model" = examples/rbc.tarn ]; then
  octave-cli --no-gui --norc --quiet --no-history --no-window-system \
    --eval "addpath('$prefix/share/tarn/matlab'); run('examples/rbc_irf.m')"
fi
