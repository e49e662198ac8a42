#!/usr/bin/env bash
# Prints the N-household economy: N copies of an RBC household class (seven
# equations each, with leads, lags, expectations and a shock).
# Usage: bench/households.sh N
set -euo pipefail
n=${1:?usage: bench/households.sh N}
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
done
