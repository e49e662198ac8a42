#!/usr/bin/env bash
# Installs the dependencies, builds the tarn driver into build-run/ and
# compiles an example model (default examples/rbc.tarn) into out/<name>_*.m.
# What the installation and the build print goes to build-run/build.log and
# is shown only when they fail.
set -euo pipefail
cd "$(dirname "$0")/.."
model=${1:-examples/rbc.tarn}
name=$(basename "$model" .tarn)
log=build-run/build.log
mkdir -p build-run out
if ! { bash scripts/install-deps.sh &&
       cmake -S . -B build-run -DTARN_TESTS=OFF &&
       cmake --build build-run -j "$(nproc)" --target tarn_cli; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "run-example: building tarn failed; the output above is also in $log" >&2
  exit 1
fi
./build-run/tarn "$model" "out/$name"
echo "wrote" $(find out -maxdepth 1 -name "${name}_*.m" -newer "$log" | sort)
