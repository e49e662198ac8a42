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
"$(dirname "$0")/households.sh" "$n" > "$work/large.tarn"
echo "model: $n classes, $(wc -c < "$work/large.tarn") bytes"
start=$(date +%s.%N)
"$build/tarn" "$work/large.tarn" "$work/large"
end=$(date +%s.%N)
echo "compiled in $(awk "BEGIN { print $end - $start }") s; output $(cat "$work"/large_*.m | wc -c) bytes"
