function suite = steady_suite()
% STEADY_SUITE  The economies tarn.steady solves with no guess at all: the
% suite of tests/toolbox/economies, every model of examples/ and
% tests/models/ that has a steady state, and the toolbox's and the Dynare
% comparisons' test models. One row per model: its file (relative to the
% repository), the parameters its model file leaves to the caller, and its
% oracle: a function of the full parameter struct giving expected values
% (a closed form), or 'dynare' (Dynare's steady on TARN's export, started
% near tarn.steady's answer). test_steady_suite checks them;
% bench/steady_suite.m times them against Dynare.
addpath(fullfile(fileparts(mfilename('fullpath')), '..', 'octave'));   % the RBC's hand derivation
suite = {
  'tests/toolbox/economies/ramsey.tarn',              struct(), @ramsey
  'tests/toolbox/economies/labour_rbc.tarn',          struct(), @labour_rbc
  'tests/toolbox/economies/capital_adjustment.tarn',  struct(), @capital_adjustment
  'tests/toolbox/economies/habit_adjustment.tarn',    struct(), @habit_adjustment
  'tests/toolbox/economies/soe_debt.tarn',            struct(), @soe_debt
  'tests/toolbox/economies/soe_discount.tarn',        struct(), 'dynare'
  'tests/toolbox/economies/nk_rotemberg.tarn',        struct(), @nk_rotemberg
  'tests/toolbox/economies/nk_ramsey.tarn',           struct(), 'dynare'
  'tests/toolbox/economies/two_country.tarn',         struct(), @two_country
  'tests/toolbox/economies/epstein_zin.tarn',         struct(), @epstein_zin
  'tests/toolbox/economies/government.tarn',          struct(), @government
  'tests/toolbox/economies/money_in_utility.tarn',    struct(), @money_in_utility
  'tests/toolbox/economies/several_households.tarn',  struct(), @several_households
  'tests/toolbox/economies/trend_shocks.tarn',        struct(), 'dynare'
  'tests/toolbox/economies/nk_capital.tarn',          struct(), @nk_capital
  'tests/toolbox/economies/soe_premium.tarn',         struct(), @soe_premium
  'tests/toolbox/economies/two_sector.tarn',          struct(), @two_sector
  'tests/toolbox/economies/search_matching.tarn',     struct(), @search_matching
  'tests/toolbox/economies/utilisation.tarn',         struct(), @utilisation
  'tests/dynare/investment_costs.tarn',               struct(), @investment_costs
  'tests/dynare/time_to_build.tarn',                  struct(), @time_to_build
  'examples/rbc.tarn',                                struct(), @calibrated_rbc
  'examples/households.tarn',                         households_params(), 'dynare'
  'tests/models/calibrated.tarn',                     struct(), @calibrated_regions
  'tests/models/postfixed_shocks.tarn',               struct('alpha', 0.36, 'beta', 0.99, 'delta', 0.025, 'rho', 0.9, 'sigma_a', 0.01, 'sigma_b', 0.02, 'mu_u', 0.002, 'sigma_u', 0.01), @postfixed_shocks
  'tests/models/shared_market.tarn',                  struct('A', 1, 'beta', 0.96, 'chi', 1, 'sig', 2, 'sigma', 0.01, 'theta_h1', 1, 'theta_h2', 1.5), 'dynare'
  'tests/models/timing.tarn',                         struct('alpha', 0.36, 'b', 0.1, 'beta', 0.99, 'delta', 0.025, 'rho', 0.9, 'sigma', 0.01), 'dynare'
  'tests/toolbox/models/endogenous_discount.tarn',    struct('alpha', 0.36, 'beta0', 1.13, 'delta', 0.025, 'psi', 0.1, 'rho', 0.95, 'sigma', 0.01), 'dynare'
  'tests/toolbox/models/three_kinds.tarn',            three_kinds_params(), 'dynare'
  'tests/toolbox/models/rbc_closed.tarn',             struct('alpha', 0.3, 'beta', 0.95, 'rho', 0.9, 'sigma', 0.01), @rbc_closed
  'tests/toolbox/models/lags.tarn',                   struct('a1', 0.5, 'a2', 0.2, 'xbar', 2, 'rho', 0.9, 'b', 0.5, 'sigma_e', 0.01, 'sigma_u', 0.01), @lags
  'tests/toolbox/models/forward.tarn',                struct('a', 0.5, 'b', 0.9, 'sigma', 0.01), @(p) struct('x', 0, 'p', 0)
  'tests/toolbox/models/static.tarn',                 struct('y0', 2, 'b', 0.5, 'sigma', 0.01), @(p) struct('y', p.y0)
  'tests/dynare/habit.tarn',                          struct('alpha', 0.36, 'beta', 0.99, 'delta', 0.025, 'h', 0.6, 'rho', 0.95, 'sigma', 0.01, 'theta', 1.8), @habit
  'tests/dynare/two_households.tarn',                 struct('alpha', 0.36, 'beta', 0.99, 'delta', 0.025, 'rho', 0.95, 'sigma', 0.01, 'theta_a', 1.8, 'theta_b', 2.5), @two_households
  'tests/dynare/planner.tarn',                        struct('beta', 0.99, 'kappa', 0.1, 'omega', 0.25, 'rho', 0.8, 'sigma', 0.01), @(p) struct('W', 0, 'phi', 0, 'pi', 0, 'u', 0, 'x', 0)
  'tests/dynare/shock_timing.tarn',                   struct('alpha', 0.36, 'beta', 0.99, 'delta', 0.025, 'sigma', 0.01), @shock_timing
};
end

% The closed forms.
function e = ramsey(p)
k = ((p.delt + p.bet) / (p.aa * p.alph)) ^ (1 / (p.alph - 1));
c = p.aa * k^p.alph - p.delt * k;
e = struct('k', k, 'c', c, 'x', 1, 'lam', c^(-p.gam), 'lam_U_ratio', 1 / (1 + p.bet), ...
           'U', c^(1 - p.gam) / (1 - p.gam) / (1 - 1 / (1 + p.bet)));
end

function e = labour_rbc(p)
[kh, yh, ch] = ratios(p.alpha, p.beta, p.delta, 1);
h = ((1 - p.alpha) * yh / (p.theta * ch)) ^ (1 / (1 + p.psi));
c = ch * h;
e = struct('h', h, 'k', kh * h, 'c', c, 'lam', 1 / c, 'a', 0, 'b', 0, 'lam_U_ratio', p.beta, ...
           'U', (log(c) - p.theta * h^(1 + p.psi) / (1 + p.psi)) / (1 - p.beta));
end

function e = capital_adjustment(p)
e = rbc_steady_state_by_hand(p);
e.i = p.delta * e.k;
e.q = e.lam;
e = rmfield(e, 'y');
end

function e = habit_adjustment(p)
[kn, yn, cn] = ratios(p.alpha, p.beta, p.delta, 1);
q = (1 - p.beta * p.h) * (1 - p.alpha) * yn / (p.theta * (1 - p.h) * cn);
n = q / (1 + q);
c = cn * n;
e = struct('n', n, 'k', kn * n, 'c', c, 'lam', (1 - p.beta * p.h) / ((1 - p.h) * c), 'z', 1, ...
           'U', (log((1 - p.h) * c) + p.theta * log(1 - n)) / (1 - p.beta));
end

function e = habit(p)
e = habit_adjustment(p);
end

function e = soe_debt(p)
kh = ((p.rstar + p.delta) / p.alpha) ^ (1 / (p.alpha - 1));
h = ((1 - p.alpha) * kh^p.alpha) ^ (1 / (p.omega - 1));
k = kh * h;
y = kh^p.alpha * h;
c = y - p.delta * k - p.rstar * p.dbar;
x = c - h^p.omega / p.omega;
e = struct('r', p.rstar, 'd', p.dbar, 'h', h, 'k', k, 'y', y, 'c', c, 'tb', p.rstar * p.dbar, 'a', 0, ...
           'lam', -x^(-p.gamma), 'U', (x^(1 - p.gamma) - 1) / (1 - p.gamma) / (1 - p.beta));
end

function e = nk_rotemberg(p)
w = (p.epsilon - 1) / p.epsilon;
n = (w / p.chi) ^ (1 / (1 + p.nu));
e = struct('pi', p.pibar, 'x', 1, 'w', w, 'n', n, 'y', n, 'c', n, 'lam', 1 / n, 'uc', 1 / n, 'b', 0, ...
           'R', p.pibar / p.beta, 'z', 1, 'div', n - w * n, 'V', (1 - w) / (1 - p.beta), ...
           'U', (log(n) - p.chi * n^(1 + p.nu) / (1 + p.nu)) / (1 - p.beta));
end

function e = nk_capital(p)
marginal_cost = (p.epsilon - 1) / p.epsilon;
rk = 1 / p.beta - 1 + p.delta;
kn = (marginal_cost * p.alpha / rk) ^ (1 / (1 - p.alpha));
yn = kn^p.alpha;
w = marginal_cost * (1 - p.alpha) * yn;
n = (w / (p.chi * (yn - p.delta * kn))) ^ (1 / (1 + p.nu));
c = n * (yn - p.delta * kn);
e = struct('pi', p.pibar, 'R', p.pibar / p.beta, 'rk', rk, 'w', w, 'n', n, 'N', n, 'k', kn * n, ...
           'K', kn * n, 'y', yn * n, 'c', c, 'lam', 1 / c, 'uc', 1 / c, 'b', 0, 'x', 1, 'z', 1);
end

function e = two_country(p)
B = (p.Bbar_h - p.Bbar_f) / 2;
R = (1 + p.psi * (B - p.Bbar_h)) / p.beta;
e = struct('R', R, 'B_h', B, 'B_f', -B);
for country = {'h', 'f'}
  s = country{1};
  [kn, yn, cn] = ratios(p.alpha, p.beta, p.delta, p.(['A_' s]));
  holding = e.(['B_' s]);
  extra = (R - 1) * holding - p.psi / 2 * (holding - p.(['Bbar_' s]))^2;
  theta = p.(['theta_' s]);
  n = ((1 - p.alpha) * yn - theta * extra) / (theta * cn + (1 - p.alpha) * yn);
  c = cn * n + extra;
  e.(['n_' s]) = n;
  e.(['k_' s]) = kn * n;
  e.(['c_' s]) = c;
  e.(['lam_' s]) = 1 / c;
end
end

function e = epstein_zin(p)
[k, ~, c] = ratios(p.alpha, p.beta, p.delta, 1);
e = struct('k', k, 'c', c, 'V', c, 'lam', 1 - p.beta, 'mu_V_ratio', p.beta, 'z', 1);
end

function e = government(p)
r = 1 / p.beta - 1 + p.delta;
kn = (p.alpha / r) ^ (1 / (1 - p.alpha));
w = (1 - p.alpha) * kn^p.alpha;
a = kn^p.alpha - p.delta * kn;
n = ((1 - p.tau) * w + p.theta * p.G) / (p.theta * a + (1 - p.tau) * w);
c = a * n - p.G;
e = struct('r', r, 'w', w, 'n', n, 'N', n, 'k', kn * n, 'K', kn * n, 'c', c, 'lam', 1 / c, ...
           'T', p.tau * w * n - p.G, 'V_F', 0, 'z', 1);
end

function e = money_in_utility(p)
R = p.mu / p.beta;
m = p.chi * p.ybar * R / (R - 1);
e = struct('pi', p.mu, 'R', R, 'c', p.ybar, 'y', p.ybar, 'm', m, 'tr', m * (1 - 1 / p.mu), 'b', 0, ...
           'lam', 1 / p.ybar);
end

function e = several_households(p)
kinds = {'a', 'b', 'c', 'd'};
target = cellfun(@(s) p.(['Bbar_' s]), kinds);
R = (1 - p.psi * mean(target)) / p.beta;
e = struct('R', R, 'z', 1);
for i = 1:numel(kinds)
  s = kinds{i};
  B = target(i) - mean(target);
  extra = (R - 1) * B - p.psi / 2 * (B - target(i))^2;
  endowment = p.(['e_' s]);
  theta = p.(['theta_' s]);
  n = (endowment - theta * extra) / (endowment * (1 + theta));
  e.(['B_' s]) = B;
  e.(['n_' s]) = n;
  e.(['c_' s]) = endowment * n + extra;
end
end

function e = soe_premium(p)
kh = ((p.rstar + p.delta) / p.alpha) ^ (1 / (p.alpha - 1));
h = ((1 - p.alpha) * kh^p.alpha) ^ (1 / (p.omega - 1));
k = kh * h;
y = kh^p.alpha * h;
tb = 0.02 * y;
c = y - p.delta * k - tb;
x = c - h^p.omega / p.omega;
e = struct('r', p.rstar, 'rw', p.rstar, 'dbar', tb / p.rstar, 'd', tb / p.rstar, 'h', h, 'k', k, ...
           'i', p.delta * k, 'c', c, 'tb', tb, 'a', 0, 'lam', x^(-p.gamma), 'q', x^(-p.gamma), ...
           'U', (x^(1 - p.gamma) - 1) / (1 - p.gamma) / (1 - p.beta));
end

function e = two_sector(p)
e = rmfield(rbc_steady_state_by_hand(p), {'y', 'z'});
[kn, yn] = ratios(p.alpha, p.beta, p.delta, 1);
e.i = p.delta * e.k;
e.N_i = e.i / yn;
e.N_c = e.n - e.N_i;
e.K_i = kn * e.N_i;
e.K_c = kn * e.N_c;
e.Y_i = e.i;
e.Y_c = e.c;
e.P_i = 1;
e.q = e.lam;
e.rk = 1 / p.beta - 1 + p.delta;
e.w = (1 - p.alpha) * yn;
e.V_c = 0;
e.V_i = 0;
end

function e = search_matching(p)
tight = 0.7;
q = p.m * tight^(-p.eta);
f = q * tight;
kappa = (1 - p.xi) * (1 - p.b) / ((1 - p.beta * (1 - p.sbar)) / q + p.xi * tight);
N = f / (p.sbar + f * (1 - p.sbar));
u = 1 - (1 - p.sbar) * N;
v = tight * u;
w = p.xi * (1 + kappa * tight) + (1 - p.xi) * p.b;
div = N - w * N - kappa * v;
c = w * N + p.b * (1 - N) + div;
e = struct('kappa', kappa, 'tight', tight, 'q', q, 'f', f, 'N', N, 'u', u, 'v', v, 'w', w, 'div', div, ...
           'c', c, 'lam', 1 / c, 'J', kappa / (q * c), 'V', div / (c * (1 - p.beta)), 's', p.sbar, 'z', 1, ...
           'U', log(c) / (1 - p.beta));
end

function e = utilisation(p)
[kn, yn, cn] = ratios(p.alpha, p.beta, p.delta0, 1);
n = (1 - p.alpha) * yn / (p.A * cn);
c = cn * n;
e = struct('delta1', p.alpha * yn / kn, 'u', 1, 'n', n, 'k', kn * n, 'c', c, 'lam', 1 / c, 'z', 1, ...
           'U', (log(c) - p.A * n) / (1 - p.beta));
end

function e = investment_costs(p)
% k/y from the Euler equation with delta*k/y = 0.2; theta from n = 1/3.
ky = (p.alpha - 0.2) / (1 / p.beta - 1);
n = 1/3;
k = ky^(1 / (1 - p.alpha)) * n;
y = k / ky;
c = 0.8 * y;
theta = (1 - n) * (1 - p.alpha) / (n * (1 - p.h) * 0.8);
lam = 1 / ((1 - p.h) * c);
e = struct('delta', 0.2 / ky, 'theta', theta, 'n', n, 'k', k, 'y', y, 'i', 0.2 * y, 'c', c, 'C', c, ...
           'lam', lam, 'q', lam, 'z', 0, 'U', (log((1 - p.h) * c) + theta * log(1 - n)) / (1 - p.beta));
end

function e = time_to_build(p)
% The installed capital's value q is lam/beta: investment pays off a period later.
yk = (1 / p.beta - 1 + p.delta) / (p.beta * p.alpha);
kn = yk^(1 / (p.alpha - 1));
yn = kn^p.alpha;
cn = yn - p.delta * kn;
n = ((1 - p.alpha) * yn / (p.chi * cn)) ^ (1 / (1 + p.eta));
c = cn * n;
e = struct('n', n, 'k', kn * n, 'y', yn * n, 's', p.delta * kn * n, 'c', c, 'lam', 1 / c, ...
           'q', 1 / (p.beta * c), 'z', 0, 'news', 0, 'U', (log(c) - p.chi * n^(1 + p.eta) / (1 + p.eta)) / (1 - p.beta));
end

function e = calibrated_rbc(p)
% theta from n = 1/3, then the hand derivation.
[~, yn, cn] = ratios(p.alpha, p.beta, p.delta, 1);
e = rbc_steady_state_by_hand(p);
e.theta = (1 - p.alpha) * yn * (2/3) / (cn / 3);
end

function e = calibrated_regions(p)
% delta*k/y = share with R = alpha*y/k = 1/beta - 1 + delta gives delta;
% theta_a from n_a = 1/3; region b works at theta_b = ratio*theta_a.
beta = 1 / (1 + p.r);
delta = p.share * (1 / beta - 1) / (p.alpha - p.share);
[kn, yn, cn] = ratios(p.alpha, beta, delta, 1);
theta_a = (1 - p.alpha) * yn * (2/3) / (cn / 3);
q = (1 - p.alpha) * yn / (p.ratio * theta_a * cn);
n_b = q / (1 + q);
e = struct('psi', delta * p.J, 'theta_a', theta_a, 'n_a', 1/3, 'k_a', kn / 3, 'c_a', cn / 3, ...
           'n_b', n_b, 'k_b', kn * n_b, 'c_b', cn * n_b, 'y_b', yn * n_b);
end

function e = postfixed_shocks(p)
z = exp(p.mu_u / (1 - p.rho));
[k, ~, ~] = ratios(p.alpha, p.beta, p.delta, z);
c = z * k^p.alpha - p.delta * k;
e = struct('z_a', z, 'z_b', z, 'k_a', k, 'k_b', k, 'c_a', c, 'lam_b', 1 / c, 'U_a', log(c) / (1 - p.beta));
end

function e = rbc_closed(p)
k = (p.alpha * p.beta) ^ (1 / (1 - p.alpha));
c = k^p.alpha - k;
e = struct('k', k, 'c', c, 'lam', 1 / c, 'U', log(c) / (1 - p.beta), 'z', 1, 'lam_U_ratio', p.beta);
end

function e = lags(p)
e = struct('x', p.xbar, 'd', 0, 'w', 0, 'p', 0, 'v', p.xbar / (1 - p.b));
end

function e = two_households(p)
e = struct();
for kind = {'a', 'b'}
  h = rbc_steady_state_by_hand(setfield(p, 'theta', p.(['theta_' kind{1}])));
  for name = {'c', 'k', 'n', 'lam', 'U', 'y'}
    e.([name{1} '_' kind{1}]) = h.(name{1});
  end
end
e.Y = e.y_a + e.y_b;
end

function e = shock_timing(p)
[k, ~, c] = ratios(p.alpha, p.beta, p.delta, 1);
e = struct('k', k, 'c', c, 'lam', 1 / c, 'U', log(c) / (1 - p.beta));
end

function [kn, yn, cn] = ratios(alpha, beta, delta, A)
% Capital, output and consumption per hour where A*alpha*(k/n)^(alpha-1)
% = 1/beta - 1 + delta.
kn = (A * alpha / (1 / beta - 1 + delta)) ^ (1 / (1 - alpha));
yn = A * kn^alpha;
cn = yn - delta * kn;
end

function p = households_params()
p = struct('alpha', 0.36, 'beta', 0.99, 'delta', 0.025, 'phi', 0.01, 'rho', 0.95, 'sigma', 0.01, ...
           'theta_a', 1.6, 'kbar_a', 10, 'theta_b', 2, 'kbar_b', 12);
end

function p = three_kinds_params()
p = struct('alpha', 0.36, 'beta', 0.99, 'delta', 0.025, 'phi', 0.01, 'rho', 0.95, 'sigma', 0.01, ...
           'theta_a', 1.6, 'theta_b', 1.8, 'theta_c', 2, 'kbar_a', 10, 'kbar_b', 11, 'kbar_c', 12);
end
