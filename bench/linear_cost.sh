#!/usr/bin/env bash
# Compile time and peak memory of the model shapes that grow in one place
# (see model_shapes.sh): N households on a bond market, one sum of N terms,
# one household with K goods. Each row gives the growth of time and memory
# over the row before; where Dynare's preprocessor is installed, the same
# equations go through it side by side. The goals of the linear passes close
# the table. Times are processor seconds (user and system), which other work
# on the machine disturbs less than wall-clock time; the wall-clock time of
# the TARN run is the last column.
#
# Usage: bench/linear_cost.sh [BUILD_DIR]   (default: build)
# Environment: REPEAT (runs per TARN model, best time kept; default 3),
#              DYNARE=0 to leave Dynare out, DYNARE_MAX_HOUSEHOLDS (default
#              3000) and DYNARE_MAX_GOODS (default 1000): the largest sizes
#              given to Dynare, which is slow on large models.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
tarn=$build/tarn
measure=$build/bench/measure
repeat=${REPEAT:-3}
for tool in "$tarn" "$measure"; do
  [[ -x $tool ]] || { echo "$tool not found: build the project in $build first" >&2; exit 2; }
done
dynare=
if [[ ${DYNARE:-1} != 0 ]]; then dynare=$(command -v dynare-preprocessor || true); fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

declare -A seconds mib

# The run of `repeat` with the least processor time: "CPU KIB WALL".
best_of() {
  local best="" line
  for ((r = 0; r < repeat; ++r)); do
    line=$("$measure" "$@")
    if [[ -z $best ]] || awk -v a="${line%% *}" -v b="${best%% *}" 'BEGIN { exit !(a < b) }'; then best=$line; fi
  done
  echo "$best"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else printf "-" }'; }

# Field n (1-based) of a measurement.
field() { echo "$1" | awk -v n="$2" '{ print $n }'; }
kib_to_mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

table() {
  local shape=$1 dynare_max=$2
  shift 2
  local previous="" size run t m wall dt dm
  printf '\n%-10s %6s | %8s %6s %8s %6s | %9s %8s %7s | %8s\n' shape size "TARN s" growth "MiB" growth \
    "Dynare s" "MiB" "ratio" "wall s"
  for size in "$@"; do
    "$here/model_shapes.sh" "$shape" "$size" > "$work/m.tarn"
    run=$(cd "$work" && best_of "$tarn" m.tarn m)
    t=$(field "$run" 1)
    m=$(kib_to_mib "$(field "$run" 2)")
    wall=$(field "$run" 3)
    seconds[$shape/$size]=$t
    mib[$shape/$size]=$m
    dt=- dm=-
    if [[ -n $dynare && $shape != sum && $size -le $dynare_max ]]; then
      "$here/model_shapes.sh" "$shape" "$size" mod > "$work/d.mod"
      run=$(cd "$work" && "$measure" "$dynare" d.mod)
      dt=$(field "$run" 1)
      dm=$(kib_to_mib "$(field "$run" 2)")
    fi
    printf '%-10s %6s | %8s %6s %8s %6s | %9s %8s %7s | %8s\n' "$shape" "$size" "$t" \
      "$([[ -n $previous ]] && ratio "$t" "${seconds[$shape/$previous]}" || echo -)" "$m" \
      "$([[ -n $previous ]] && ratio "$m" "${mib[$shape/$previous]}" || echo -)" "$dt" "$dm" \
      "$([[ $dt != - ]] && ratio "$t" "$dt" || echo -)" "$wall"
    previous=$size
  done
}

echo "TARN: $tarn (best of $repeat runs); Dynare: ${dynare:-not used}"
echo "processor seconds; growth: over the row before; ratio: TARN time / Dynare time"
table households "${DYNARE_MAX_HOUSEHOLDS:-3000}" 100 1000 3000 10000
table sum 0 1000 3000 10000
table goods "${DYNARE_MAX_GOODS:-1000}" 125 250 500 1000

goal() { printf '  %-44s %8s  (goal %s)\n' "$1" "$2" "$3"; }
echo
echo "goals:"
goal "households time(10000)/time(3000)" "$(ratio "${seconds[households/10000]}" "${seconds[households/3000]}")" "<= 4"
goal "households memory(10000)/memory(3000)" "$(ratio "${mib[households/10000]}" "${mib[households/3000]}")" "<= 4"
goal "households time(10000), s" "${seconds[households/10000]}" "< 10"
goal "sum time(10000)/time(1000)" "$(ratio "${seconds[sum/10000]}" "${seconds[sum/1000]}")" "<= 15"
goal "goods time(1000)/time(250)" "$(ratio "${seconds[goods/1000]}" "${seconds[goods/250]}")" "<= 5"
