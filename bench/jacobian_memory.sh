#!/usr/bin/env bash
# Peak memory of evaluating the Jacobian of the N-household economy in GNU
# Octave: the generated _JAC function as it is and, with --dense, also with
# room for a dense matrix reserved in its sparse matrices, as it was before
# (about 1.8 GB at N = 1000 and 7 GB at N = 2000: mind the machine). The peak
# is Octave's high-water mark of resident memory before and after the call.
# Usage: bench/jacobian_memory.sh [--dense] [BUILD_DIR] [N ...]   (defaults: build, 1000 2000)
set -euo pipefail
dense=0
if [ "${1:-}" = --dense ]; then dense=1; shift; fi
build=${1:-build}
shift || true
if [ $# -gt 0 ]; then sizes=("$@"); else sizes=(1000 2000); fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/evaluate.m" <<'OCTAVE'
function evaluate(name)
% Evaluates <name>_JAC at ones and prints the figures of one run.
[p_INFO, v_INFO, s_INFO, E_INFO] = feval([name '_INFO']);
jac = str2func([name '_JAC']);
before = peak_kb();
tic;
[J, S] = jac(ones(numel(p_INFO), 1), ones(numel(v_INFO), 1), ones(numel(s_INFO), 1), ones(numel(E_INFO), 1));
seconds = toc;
fprintf('%8d x %-8d nnz %-8d %7.2f s  peak %7.1f MB -> %7.1f MB\n', size(J, 1), size(J, 2), nnz(J) + nnz(S), ...
        seconds, before / 1024, peak_kb() / 1024);
end

function kb = peak_kb()
status = fileread('/proc/self/status');
kb = sscanf(status(strfind(status, 'VmHWM:') + 6:end), '%d', 1);
end
OCTAVE

octave() { (cd "$work" && octave-cli --no-gui --norc --no-history --no-window-system --eval "evaluate('$1')"); }

echo "        equations x columns"
for n in "${sizes[@]}"; do
  "$(dirname "$0")/households.sh" "$n" > "$work/h$n.tarn"
  "$build/tarn" "$work/h$n.tarn" "$work/h$n"
  printf 'N = %-5d reserving the triplets:   ' "$n"
  octave "h$n"
  [ "$dense" = 1 ] || continue
  sed -e 's/^function \[data_EQ, data_S\] = h'"$n"'_JAC(/function [data_EQ, data_S] = dense'"$n"'_JAC(/' \
      -e 's/size(data_EQ_ind,1));$/n_eq*(n_v+n_s));/' -e 's/size(data_S_ind,1));$/n_s*(n_v+n_s));/' \
      "$work/h${n}_JAC.m" > "$work/dense${n}_JAC.m"
  sed 's/h'"$n"'_INFO()/dense'"$n"'_INFO()/' "$work/h${n}_INFO.m" > "$work/dense${n}_INFO.m"
  printf 'N = %-5d reserving a dense matrix: ' "$n"
  octave "dense$n"
done
