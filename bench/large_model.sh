#!/usr/bin/env bash
# Compile time of a large model: N copies of an RBC household class (seven
# equations each, with leads, lags, expectations and a shock), compiled by the
# tarn driver of a build directory.
# Usage: bench/large_model.sh [N] [BUILD_DIR]   (defaults: 300, build)
set -euo pipefail
n=${1:-300}
build=${2:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for ((i = 0; i < n; ++i)); do
  cat <<MODEL
class {h$i}
{
  controls { c$i[], k$i[], n$i[]; };
  Objective { U$i[] = log(c$i[]) + theta*log(1-n$i[]) + beta*E[](U$i[1]) : lamU$i[]; U$i[]; };
  constraints { c$i[] + k$i[] = z$i[]*k$i[-1]^alpha*n$i[]^(1-alpha) + (1-delta)*k$i[-1] : lam$i[]; };
  definitions { log(z$i[]) = rho*log(z$i[-1]) + e$i; };
  shocks { e$i ~ normal(0, sigma); };
};
MODEL
done > "$work/large.tarn"
echo "model: $n classes, $(wc -c < "$work/large.tarn") bytes"
start=$(date +%s.%N)
"$build/tarn" "$work/large.tarn" "$work/large"
end=$(date +%s.%N)
echo "compiled in $(awk "BEGIN { print $end - $start }") s; output $(cat "$work"/large_*.m | wc -c) bytes"
