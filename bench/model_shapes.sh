#!/usr/bin/env bash
# Writes one model of a given shape and size to standard output, as a TARN
# model or as the same equations in a Dynare .mod file (the first-order
# conditions written out by hand, as TARN derives them).
#
#   households N  one household class with N postfixes that save in a bond,
#                 and a market class whose clearing condition sums the N
#                 bond holdings
#   goods K       one household class with K goods, each with its own
#                 capital stock and budget constraint
#   sum N         one equation summing N distinct variables (TARN only)
#   lags L        a household whose utility is a CES-like aggregate of its
#                 consumption at the 2L+1 dates t-L ... t+L (TARN only)
#   powers P      one definition that multiplies a variable by itself P
#                 times, x*x*...*x (TARN only)
#   network K     a production network: K sectors, each buying a bundle of
#                 the K goods at a CES price index of the K prices, and the
#                 markets of the K goods (TARN only)
# The shapes marked TARN only go to Dynare through TARN's own export.
# (bench/households.sh writes a model of N household classes.)
#
# Usage: bench/model_shapes.sh SHAPE SIZE [tarn|mod]
set -euo pipefail
shape=$1
n=$2
format=${3:-tarn}

# Joins the lines read from standard input with a separator.
join() { paste -sd "$1"; }

households_tarn() {
  local posts
  posts=$(seq 1 "$n" | sed 's/^/h/' | join ',')
  cat <<MODEL
class {household}
{
  controls { c[], b[]; };
  Objective { U[] = log(c[]) + beta*E[](U[1]) : lam_U[]; U[]; };
  constraints { c[] + b[] = y*exp(z[]) + (1+r[-1])*b[-1] - phi/2*b[]^2 : lam[]; };
  postfix { $posts; };
  locals { y; };
};
class {market}
{
  definitions {
    $(seq 1 "$n" | sed 's/.*/b_h&[]/' | join '+') = 0;
    z[] = rho*z[-1] + eps;
  };
  shocks { eps ~ normal(0, sigma); };
};
MODEL
}

households_mod() {
  local i
  echo "var r z $(seq 1 "$n" | sed 's/.*/c_h& b_h& U_h& lam_U_h& lam_h&/' | join ' ');"
  echo "varexo eps;"
  echo "parameters beta phi rho sigma $(seq 1 "$n" | sed 's/^/y_h/' | join ' ');"
  echo "beta = 0.99; phi = 0.01; rho = 0.9; sigma = 0.01;"
  for ((i = 1; i <= n; ++i)); do echo "y_h$i = 1;"; done
  echo "model;"
  for ((i = 1; i <= n; ++i)); do
    cat <<EQS
  U_h$i = log(c_h$i) + beta*U_h$i(+1);
  c_h$i + b_h$i = y_h$i*exp(z) + (1+r(-1))*b_h$i(-1) - phi/2*b_h$i^2;
  lam_U_h$i*(1/c_h$i - lam_h$i) = 0;
  lam_U_h$i*lam_h$i*(1+phi*b_h$i) = lam_U_h$i(+1)*lam_h$i(+1)*(1+r);
  lam_U_h$i = beta*lam_U_h$i(-1);
EQS
  done
  echo "  $(seq 1 "$n" | sed 's/^/b_h/' | join '+') = 0;"
  echo "  z = rho*z(-1) + eps;"
  echo "end;"
  echo "shocks; var eps = sigma^2; end;"
}

goods_tarn() {
  local i
  echo "class {household}"
  echo "{"
  echo "  controls { $(seq 1 "$n" | sed 's/.*/c&[]/' | join ','), $(seq 1 "$n" | sed 's/.*/k&[]/' | join ','); };"
  echo "  Objective { U[] = $(seq 1 "$n" | sed 's/.*/a&*log(c&[])/' | join '+') + beta*E[](U[1]) : mu[]; U[]; };"
  echo "  constraints {"
  for ((i = 1; i <= n; ++i)); do
    echo "    c$i[] + k$i[] = A$i*exp(z[])*k$i[-1]^alpha + (1-delta)*k$i[-1] : lam$i[];"
  done
  echo "  };"
  echo "  definitions { z[] = rho*z[-1] + eps; };"
  echo "  shocks { eps ~ normal(0, sigma); };"
  echo "};"
}

goods_mod() {
  local i
  echo "var U mu z $(seq 1 "$n" | sed 's/.*/c& k& lam&/' | join ' ');"
  echo "varexo eps;"
  echo "parameters alpha beta delta rho sigma $(seq 1 "$n" | sed 's/.*/a& A&/' | join ' ');"
  echo "alpha = 0.3; beta = 0.99; delta = 0.025; rho = 0.9; sigma = 0.01;"
  for ((i = 1; i <= n; ++i)); do echo "a$i = 1; A$i = 1;"; done
  echo "model;"
  echo "  U = $(seq 1 "$n" | sed 's/.*/a&*log(c&)/' | join '+') + beta*U(+1);"
  for ((i = 1; i <= n; ++i)); do
    cat <<EQS
  c$i + k$i = A$i*exp(z)*k$i(-1)^alpha + (1-delta)*k$i(-1);
  mu*(a$i/c$i - lam$i) = 0;
  mu*lam$i = mu(+1)*lam$i(+1)*(alpha*A$i*exp(z(+1))*k$i^(alpha-1) + 1 - delta);
EQS
  done
  echo "  mu = beta*mu(-1);"
  echo "  z = rho*z(-1) + eps;"
  echo "end;"
  echo "shocks; var eps = sigma^2; end;"
}

sum_tarn() {
  echo "class {total}"
  echo "{"
  echo "  definitions { s[] = $(seq 1 "$n" | sed 's/.*/x&[]/' | join '+'); };"
  echo "};"
}

lags_tarn() {
  local dates
  dates=$(seq -- "-$n" "$n" | sed 's/.*/c[&]^rho/' | join '+')
  cat <<MODEL
class {household}
{
  controls { c[], k[]; };
  Objective { U[] = log(($dates)/$((2 * n + 1)))/rho + beta*E[](U[1]) : lam_U[]; U[]; };
  constraints { c[] + k[] = exp(z[])*k[-1]^alpha + (1-delta)*k[-1] : lam[]; };
  definitions { z[] = rho_z*z[-1] + eps; };
  shocks { eps ~ normal(0, sigma); };
};
MODEL
}

powers_tarn() {
  echo "class {power}"
  echo "{"
  echo "  definitions { y[] = $(yes 'x[]' | head -n "$n" | join '*'); x[] = rho*x[-1] + eps; };"
  echo "  shocks { eps ~ normal(0, sigma); };"
  echo "};"
}

network_tarn() {
  # Indices of one width, so that no two names differ by one character.
  local i j
  for i in $(seq -w 1 "$n"); do
    echo "class {sector$i}"
    echo "{"
    echo "  controls { n$i[], m$i[]; };"
    echo "  Objective { V$i[] = p$i[]*exp(z[])*n$i[]^alpha*m$i[]^(1-alpha) - w[]*n$i[] - q$i[]*m$i[] + beta*E[](V$i[1]) : mu$i[]; V$i[]; };"
    echo "  definitions {"
    echo "    q$i[] = ($(seq -w 1 "$n" | sed "s/.*/a${i}_&*p&[]^(1-sigma)/" | join '+'))^(1/(1-sigma));"
    for j in $(seq -w 1 "$n"); do echo "    x${i}_$j[] = a${i}_$j*(p$j[]/q$i[])^(-sigma)*m$i[];"; done
    echo "  };"
    echo "};"
  done
  echo "class {markets}"
  echo "{"
  echo "  definitions {"
  for j in $(seq -w 1 "$n"); do
    echo "    exp(z[])*n$j[]^alpha*m$j[]^(1-alpha) = c$j[] + $(seq -w 1 "$n" | sed "s/.*/x&_$j[]/" | join '+');"
    echo "    c$j[] = w[]/($n*p$j[]);"
  done
  echo "    $(seq -w 1 "$n" | sed 's/.*/n&[]/' | join '+') = 1;"
  echo "    z[] = rho*z[-1] + eps;"
  echo "  };"
  echo "  shocks { eps ~ normal(0, sigma); };"
  echo "};"
}

case "$shape/$format" in
  households/tarn) households_tarn ;;
  households/mod) households_mod ;;
  goods/tarn) goods_tarn ;;
  goods/mod) goods_mod ;;
  sum/tarn) sum_tarn ;;
  lags/tarn) lags_tarn ;;
  powers/tarn) powers_tarn ;;
  network/tarn) network_tarn ;;
  *) echo "usage: $0 households|goods|sum|lags|powers|network SIZE [tarn|mod] (.mod for households and goods)" >&2
     exit 2 ;;
esac
