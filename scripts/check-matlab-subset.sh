#!/usr/bin/env bash
# Checks that the .m files below the given folders (default: matlab) keep to
# the subset of the language that both MATLAB and GNU Octave run, with the
# rules of tests/octave/check_common_subset.m (Octave-only syntax and
# functions, indexing into a call's result). Prints every finding as
# file:line: what, and exits non-zero when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- matlab
files=()
while IFS= read -r -d '' file; do
  files+=("'${file//\'/\'\'}'")
done < <(find "$@" -name '*.m' -print0 | sort -z)
[ ${#files[@]} -gt 0 ] || exit 0
list=$(IFS=,; echo "${files[*]}")
octave-cli --no-gui --norc --no-history --no-window-system --quiet \
  --eval "addpath('tests/octave'); check_common_subset($list)"
