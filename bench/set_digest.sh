#!/usr/bin/env bash
# Times what the digests of a set cost on the N-household economy of
# bench/households.sh (N = 1000 unless other sizes are given): the compile,
# tarn.load_model, and the part of it that recomputes the digests of the
# files it reads. The driver and toolbox of BUILD_DIR are installed into a
# scratch prefix.
# Usage: bench/set_digest.sh [BUILD_DIR [N ...]]   (defaults: build, 1000)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
shift || true
sizes=${*:-1000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
cd "$work"
for n in $sizes; do
  bash "$repo/bench/households.sh" "$n" >"households$n.tarn"
  start=$(date +%s.%N)
  "$work/prefix/bin/tarn" "households$n.tarn" "households$n"
  end=$(date +%s.%N)
  bytes=$(cat households${n}_*.m | wc -c)
  printf 'N = %d: compile %.2f s, %d bytes of files\n' "$n" "$(awk "BEGIN { print $end - $start }")" "$bytes"
  octave-cli --no-gui --norc --quiet --no-history --no-window-system --eval "
    addpath('$work/prefix/share/tarn/matlab');
    tic; M = tarn.load_model('households$n'); loaded = toc;
    kinds = {'INFO', 'FOC', 'JAC', 'PARAMS', 'CALIB', 'DATED', 'PATH'};
    tic; tarn.internal.check_set(M, pwd, 'households$n', kinds, 'households$n'); checked = toc;
    fprintf('  tarn.load_model %.2f s, of which the digests %.3f s\n', loaded, checked);"
done
