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
# A second part measures the generated files of the shapes whose
# expressions repeat their parts (a production network of K sectors with a
# CES price index of K prices each, a CES-like aggregate of 2L+1 dates,
# x*x*...*x with P factors), without and with --compact: compile time, the
# size of _FOC.m and _JAC.m, and the time Octave takes for a first call of
# _JAC.m (reading the file) and for a second one; beside them Dynare's
# preprocessor on TARN's (compact) export of the same equations, its time and the size
# of its counterparts of the two files: static_resid(_tt).m for _FOC.m,
# dynamic_g1(_tt).m and dynamic_resid_tt.m (which dynamic_g1 builds on) for
# _JAC.m.
#
# Usage: bench/linear_cost.sh [BUILD_DIR]   (default: build)
# Environment: REPEAT (runs per TARN model, best time kept; default 3),
#              DYNARE=0 to leave Dynare out, DYNARE_MAX_HOUSEHOLDS (default
#              3000) and DYNARE_MAX_GOODS (default 1000): the largest sizes
#              given to Dynare, which is slow on large models;
#              DYNARE_MAX_NETWORK (default 100) likewise, and PLAIN_MAX_NETWORK
#              (default 100) and PLAIN_MAX_POWERS (default 3000): the largest
#              sizes whose plain files are written and read (their size grows
#              as K^3 and P^2); PARTS (default "compile files"): the parts to
#              run.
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

declare -A bytes

mb() { awk -v b="$1" 'BEGIN { printf "%.2f", b / 1e6 }'; }
sizeOf() { cat "$@" 2>/dev/null | wc -c; }

# "FIRST AGAIN": seconds of a first and of a second call of <name>_JAC in
# Octave, in the folder of the files.
jacobianCalls() {
  (cd "$work" && octave-cli --no-gui --norc --no-history --no-window-system --quiet --eval "
    [p, v, s, E] = $1_INFO(); a = {ones(numel(p), 1), ones(numel(v), 1), zeros(numel(s), 1), ones(numel(E), 1)};
    tic; $1_JAC(a{:}); first = toc; tic; $1_JAC(a{:}); again = toc; fprintf('%.2f %.2f', first, again);" 2>/dev/null) ||
    echo "- -"
}

files_table() {
  local shape=$1 dynare_max=$2 plain_max=$3
  shift 3
  local size variant run t files e1 e2 dt dsize foc jac
  printf '\n%-8s %5s | %7s %7s | %9s %9s | %13s %13s | %8s %9s %6s\n' shape size "TARN s" compact "MB" compact \
    "plain 1st 2nd" "compact 1st 2nd" "Dynare s" "MB" ratio
  for size in "$@"; do
    "$here/model_shapes.sh" "$shape" "$size" > "$work/m.tarn"
    local row=""
    for variant in plain compact; do
      if [[ $variant == plain && $size -gt $plain_max ]]; then
        row+=" - - - -"
        continue
      fi
      local options=(--dynare)
      [[ $variant == compact ]] && options+=(--compact)
      run=$(cd "$work" && best_of "$tarn" "${options[@]}" m.tarn "$variant")
      t=$(field "$run" 1)
      files=$(sizeOf "$work/${variant}_FOC.m" "$work/${variant}_JAC.m")
      bytes[$shape/$size/$variant]=$files
      row+=" $t $(mb "$files") $(jacobianCalls "$variant")"
    done
    dt=- dsize=-
    if [[ -n $dynare && $size -le $dynare_max ]]; then
      rm -rf "$work/+compact_dynare" "$work/compact_dynare"
      run=$(cd "$work" && "$measure" "$dynare" compact_dynare.mod) || run=""
      if [[ -n $run ]]; then
        dt=$(field "$run" 1)
        foc=$(sizeOf "$work"/+compact_dynare/static_resid.m "$work"/+compact_dynare/static_resid_tt.m)
        jac=$(sizeOf "$work"/+compact_dynare/dynamic_g1.m "$work"/+compact_dynare/dynamic_g1_tt.m \
          "$work"/+compact_dynare/dynamic_resid_tt.m)
        dsize=$((foc + jac))
        bytes[$shape/$size/dynare]=$dsize
      fi
    fi
    rm -rf "$work"/plain_* "$work"/compact_* "$work"/+compact_dynare
    # shellcheck disable=SC2086
    set -- $row
    printf '%-8s %5s | %7s %7s | %9s %9s | %6s %6s %6s %6s | %8s %9s %6s\n' "$shape" "$size" "$1" "$5" "$2" "$6" \
      "$3" "$4" "$7" "$8" "$dt" "$([[ $dsize != - ]] && mb "$dsize" || echo -)" \
      "$([[ $dsize != - ]] && ratio "${bytes[$shape/$size/compact]}" "$dsize" || echo -)"
  done
}

# The exponent of growth of a size from one model size to another.
exponent() { awk -v a="$1" -v b="$2" -v m="$3" -v n="$4" 'BEGIN { if (a > 0 && b > 0) printf "%.2f", log(b / a) / log(n / m); else printf "-" }'; }

echo "TARN: $tarn (best of $repeat runs); Dynare: ${dynare:-not used}"
if [[ " ${PARTS:-compile files} " == *" compile "* ]]; then
echo "processor seconds; growth: over the row before; ratio: TARN time / Dynare time"
table households "${DYNARE_MAX_HOUSEHOLDS:-3000}" 100 1000 3000 10000
table sum 0 1000 3000 10000
table goods "${DYNARE_MAX_GOODS:-1000}" 125 250 500 1000
fi

if [[ " ${PARTS:-compile files} " == *" files "* ]]; then
echo
echo "generated files: plain and --compact; MB of _FOC.m + _JAC.m (Dynare: its counterparts, see above);"
echo "1st, 2nd: seconds of a first and a second call of _JAC.m in Octave; ratio: compact MB / Dynare MB"
files_table network "${DYNARE_MAX_NETWORK:-100}" "${PLAIN_MAX_NETWORK:-100}" 25 50 100 200
files_table lags 64 64 32 64
files_table powers 10000 "${PLAIN_MAX_POWERS:-3000}" 1000 10000
fi

goal() { printf '  %-44s %8s  (goal %s)\n' "$1" "$2" "$3"; }
echo
echo "goals:"
if [[ " ${PARTS:-compile files} " == *" files "* ]]; then
goal "network compact MB growth exponent, K 100..200" \
  "$(exponent "${bytes[network/100/compact]:-0}" "${bytes[network/200/compact]:-0}" 100 200)" "2 (K^2, not K^3)"
printf '  %-44s %8s\n' "network plain MB growth exponent, K 50..100" \
  "$(exponent "${bytes[network/50/plain]:-0}" "${bytes[network/100/plain]:-0}" 50 100)"
for at in network/100 lags/64 powers/10000; do
  goal "$at compact MB / Dynare MB" "$(ratio "${bytes[$at/compact]:-0}" "${bytes[$at/dynare]:-0}")" "< 2"
done
fi
[[ " ${PARTS:-compile files} " == *" compile "* ]] || exit 0
goal "households time(10000)/time(3000)" "$(ratio "${seconds[households/10000]}" "${seconds[households/3000]}")" "<= 4"
goal "households memory(10000)/memory(3000)" "$(ratio "${mib[households/10000]}" "${mib[households/3000]}")" "<= 4"
goal "households time(10000), s" "${seconds[households/10000]}" "< 10"
goal "sum time(10000)/time(1000)" "$(ratio "${seconds[sum/10000]}" "${seconds[sum/1000]}")" "<= 15"
goal "goods time(1000)/time(250)" "$(ratio "${seconds[goods/1000]}" "${seconds[goods/250]}")" "<= 5"
