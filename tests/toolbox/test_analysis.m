function test_analysis(work_dir)
% TEST_ANALYSIS  tarn.irf, tarn.moments, tarn.variance_decomposition,
% tarn.simulate and tarn.plot_irf on hand-made solutions whose responses,
% moments and shares are known in closed form; the plots are written
% headless into WORK_DIR.
ar1_cases();
ar2_cases();
two_state_case();
unit_case();
unit_root_case();
correlated_case();
decomposition_case();
simulation_cases();
printed_tables();
error_cases();
plot_cases(work_dir);
fprintf('analysis: closed forms, simulation, tables and plots confirmed\n');
end

% z(t) = rho*z(t-1) + sd*e(t) and the static y = 2*z: irf sd*rho^(t-1),
% variance sd^2/(1-rho^2), autocorrelation of order k rho^k.
function ar1_cases()
rho = 0.9; sd = 0.01; T = 30;
[M, sol] = hand_made({'z'; 'y'}, [1; 2], 1, 1, [rho; 2*rho], [1; 2], {'eps'}, sd);
r = tarn.irf(M, sol, 'eps', T);
expect_close(r.z, sd * rho .^ (0:T-1)', 'AR(1) irf', 1e-15);
expect_close(r.y, 2 * r.z, 'static variable irf', 1e-15);
expect(isequal(size(r.z), [T 1]) && isequal(fieldnames(r), sol.vars), true, 'irf fields');
expect(isequal(tarn.irf(sol, 'eps', T), r), true, 'irf from the solution alone');
expect(numel(getfield(tarn.irf(sol, 'eps'), 'z')), 40, 'irf of 40 periods by default');
m = tarn.moments(M, sol);
expect_close(m.variance, [1; 4] * sd^2 / (1 - rho^2), 'AR(1) variance', 1e-14);
expect_close(m.std, sqrt(m.variance), 'AR(1) std', 1e-15);
expect_close(m.autocorr, repmat(rho .^ (1:5), 2, 1), 'AR(1) autocorrelations of orders 1..5', 1e-12);
expect_close(m.cross_autocorr{2}, rho^2 * ones(2), 'AR(1) cross autocorrelation', 1e-12);
expect_close(m.cov(1, 2), 2 * m.variance(1), 'AR(1) covariance', 1e-14);
expect_close(m.corr, ones(2), 'AR(1) correlations', 1e-14);
expect_close(m.mean, sol.ss, 'mean', 0);
expect(m.stationary, [true; true], 'stationary');
m = tarn.moments(sol, 'ar', 2, 'vars', {'y'});
expect(isequal(m.vars, {'y'}) && isequal(size(m.autocorr), [1 2]), true, 'moments of chosen variables, two orders');
end

% y(t) = a1*y(t-1) + a2*y(t-2) + e(t): the states y(-1) and y(-2); and
% x(t) = a2*x(t-2) + e(t), whose state x(-2) needs x(-1) added internally.
function ar2_cases()
a1 = 0.5; a2 = 0.3; sd = 0.2; T = 25;
[M, sol] = hand_made({'y'}, 1, [1; 1], [1; 2], [a1 a2], 1, {'e'}, sd);
r = tarn.irf(M, sol, 'e', T);
roots_ = roots([1, -a1, -a2]);
t = (1:T)';
expect_close(r.y, sd * real((roots_(1) .^ t - roots_(2) .^ t) / (roots_(1) - roots_(2))), 'AR(2) irf', 1e-14);
m = tarn.moments(M, sol);
rho1 = a1 / (1 - a2);
expect_close(m.variance, (1 - a2) * sd^2 / ((1 + a2) * ((1 - a2)^2 - a1^2)), 'AR(2) variance', 1e-14);
expect_close(m.autocorr(1:3), [rho1, a1 * rho1 + a2, a1 * (a1 * rho1 + a2) + a2 * rho1], ...
             'AR(2) autocorrelations (Yule-Walker)', 1e-12);

[M, sol] = hand_made({'x'}, 1, 1, 2, a2, 1, {'e'}, sd);
r = tarn.irf(M, sol, 'e', 5);
expect_close(r.x, sd * [1; 0; a2; 0; a2^2], 'irf through a skipped lag', 1e-16);
m = tarn.moments(M, sol, 'ar', 2);
expect_close([m.variance, m.autocorr], [sd^2 / (1 - a2^2), 0, a2], 'moments through a skipped lag', 1e-15);
end

% z(t) = rho*z(t-1) + sz*ez(t), k(t) = a*k(t-1) + b*z(t) + sk*ek(t): the
% response of k to ez is b*sz*(a^t - rho^t)/(a - rho); the covariance of the
% states is vec(S) = (I - kron(A, A)) \ vec(Q).
function two_state_case()
rho = 0.8; a = 0.6; b = 0.5; sz = 0.02; sk = 0.01; T = 20;
ghx = [a, b*rho; 0, rho];
ghu = [b, 1; 1, 0];   % per unit of each shock; sol.sd scales them
[M, sol] = hand_made({'k'; 'z'}, [5; 1], [1; 2], [1; 1], ghx, ghu, {'ez'; 'ek'}, [sz; sk]);
r = tarn.irf(M, sol, 'ez', T);
t = (1:T)';
expect_close(r.k, b * sz * (a .^ t - rho .^ t) / (a - rho), 'two-state irf of k', 1e-15);
expect_close(r.z, sz * rho .^ (t - 1), 'two-state irf of z', 1e-15);
r = tarn.irf(M, sol, 'ek', 3);
expect_close([r.k, r.z], [sk * a .^ (0:2)', zeros(3, 1)], 'two-state irf of the second shock', 1e-16);

Q = ghu * diag([sz sk] .^ 2) * ghu';
S = reshape((eye(4) - kron(ghx, ghx)) \ Q(:), 2, 2);
m = tarn.moments(M, sol);
expect_close(m.cov, S, 'two-state covariance', 1e-14);
lag1 = ghx * S;
expect_close(m.cross_autocorr{1}, lag1 ./ sqrt(diag(S) * diag(S)'), 'two-state cross autocorrelation', 1e-12);
expect_close(m.autocorr(:, 1), diag(lag1) ./ diag(S), 'two-state autocorrelation', 1e-12);
end

% Percent and log deviations divide by the steady state; a variable whose
% steady state is zero or negative stays in levels and is marked.
function unit_case()
rho = 0.9; sd = 0.01;
[M, sol] = hand_made({'z'; 'y'; 'v'; 'd'}, [2; 4; -50; 0], 1, 1, [rho; 2*rho; rho; rho], [1; 2; 1; 1], {'eps'}, sd);
level = tarn.irf(sol, 'eps', 10);
[r, info] = tarn.irf(M, sol, 'eps', 10, 'units', 'percent');
expect_close([r.z, r.y], 100 * [level.z / 2, level.y / 4], 'percent responses', 1e-14);
expect_close([r.v, r.d], [level.v, level.d], 'responses in levels where the steady state is not positive', 0);
expect(info.in_levels, [false; false; true; true], 'the variables kept in levels');
expect(info.unit, {'percent'; 'percent'; 'level'; 'level'}, 'the units per variable');
expect(info.shock, 'eps', 'the shock of the responses');
r = tarn.irf(sol, 'eps', 10, 'units', 'log');
expect_close(r.z, level.z / 2, 'log responses', 1e-15);
m = tarn.moments(sol, 'units', 'percent');
plain = tarn.moments(sol);
expect_close(m.std, plain.std .* [50; 25; 1; 1], 'percent standard deviations', 1e-14);
expect_close(m.corr(1:2, 1:2), plain.corr(1:2, 1:2), 'correlations do not depend on the units', 1e-14);
expect(m.in_levels, [false; false; true; true], 'moments: the variables kept in levels');
[s, ~, about] = tarn.simulate(sol, 50, 3, 'units', 'percent');
levels = tarn.simulate(sol, 50, 3);
expect_close(s.z, 100 * (levels.z - 2) / 2, 'simulated percent deviations', 1e-12);
expect_close(s.d, levels.d, 'simulated deviations in levels', 1e-15);
expect(about.in_levels, [false; false; true; true], 'simulate: the variables kept in levels');
end

% A random walk p(t) = p(t-1) + pi(t) with a stationary pi(t) = rho*pi(t-1)
% + e(t) (the price level of a New Keynesian economy): pi keeps its
% moments; p has an infinite variance and no correlations. The forecast
% error variance of p at horizon h is still finite.
function unit_root_case()
rho = 0.5; sd = 0.1;
ghx = [rho, 0; rho, 1];   % states pi(-1), p(-1)
[M, sol] = hand_made({'pi'; 'p'}, [0; 0], [1; 2], [1; 1], ghx, [1; 1], {'e'}, sd);
m = tarn.moments(M, sol);
expect(m.stationary, [true; false], 'the random walk is found');
expect_close(m.variance(1), sd^2 / (1 - rho^2), 'the stationary variable''s variance', 1e-14);
expect(isinf(m.variance(2)) && isnan(m.mean(2)) && all(isnan(m.corr(2, :))) && all(isnan(m.autocorr(2, :))), ...
       true, 'the random walk has no finite moments');
expect_close(m.autocorr(1, 1), rho, 'the stationary variable''s autocorrelation', 1e-12);
vd = tarn.variance_decomposition(sol, 'horizons', [1 2]);
expect(isnan(vd.shares(2)), true, 'no unconditional share of the random walk');
expect_close(vd.shares(1), 100, 'the share of the stationary variable', 1e-14);
expect_close(vd.conditional(:, :, 1), 100 * ones(2), 'conditional shares under a unit root', 1e-13);
m = tarn.moments(sol, 'hp_filter', 1600);
expect(all(isfinite(m.variance)) && all(m.stationary), true, 'HP-filtered moments of a random walk are finite');
explosive = sol;
explosive.ghx = [rho, 0; rho, 1.01];
expect_error(@() tarn.moments(explosive), 'tarn:moments:notStationary', 'explosive');
end

% Two shocks with correlation c, declared in the model in the order u, a
% (not the solution's): the orthogonalised shocks are the Cholesky factor's
% columns in the declaration order, so u moves a too and a moves only itself.
function correlated_case()
su = 0.02; sa = 0.01; c = 0.6;
[M, sol] = hand_made({'x'; 'w'}, [1; 1], [1; 2], [1; 1], zeros(2), eye(2), {'a'; 'u'}, [sa; su]);
M.shocks(1).line = 8;   % a
M.shocks(2).line = 7;   % u
sol.Sigma_e = [sa^2, c*sa*su; c*sa*su, su^2];
r = tarn.irf(M, sol, 'u', 2);
expect_close([r.x(1), r.w(1)], [c * sa, su], 'the first declared shock moves the later one', 1e-16);
r = tarn.irf(M, sol, 'a', 2);
expect_close([r.x(1), r.w(1)], [sqrt(1 - c^2) * sa, 0], 'the later shock moves only itself', 1e-16);
vd = tarn.variance_decomposition(M, sol);
expect_close(vd.shares, 100 * [1 - c^2, c^2; 0, 1], 'orthogonalised shares', 1e-12);
alone = sol;
alone.shock_order = [2; 1];
expect_close(getfield(tarn.variance_decomposition(alone), 'shares'), vd.shares, ...
             'the declaration order from the solution alone', 1e-14);
% Declared on one line, u before a: the place of each declaration decides.
[M.shocks.line] = deal(7);
M.shocks(1).declared = 2;
M.shocks(2).declared = 1;
expect_close(getfield(tarn.variance_decomposition(M, sol), 'shares'), vd.shares, ...
             'shocks of one line in the order of their declaration', 1e-14);
[~, e] = tarn.simulate(M, sol, 100000, 5);
expect_close(cov(e), sol.Sigma_e, 'correlated draws', 0.02 * su^2);
end

% Two independent AR(1) shocks in y = x1 + x2: the unconditional shares are
% the variances' shares; at horizon 1 the impact variances'.
function decomposition_case()
r1 = 0.9; r2 = 0.3; s1 = 0.01; s2 = 0.02;
ghx = [r1, 0; 0, r2; r1, r2];
ghu = [1, 0; 0, 1; 1, 1];
[M, sol] = hand_made({'x1'; 'x2'; 'y'}, [1; 1; 2], [1; 2], [1; 1], ghx, ghu, {'e1'; 'e2'}, [s1; s2]);
v1 = s1^2 / (1 - r1^2);
v2 = s2^2 / (1 - r2^2);
vd = tarn.variance_decomposition(M, sol, 'horizons', [1 3 1000]);
expect(vd.shocks, {'e1'; 'e2'}, 'decomposition: the shocks');
expect_close(vd.shares, 100 * [1 0; 0 1; v1 / (v1 + v2), v2 / (v1 + v2)], 'unconditional shares', 1e-12);
expect_close(squeeze(vd.conditional(3, 1, :))', 100 * [s1^2, s2^2] / (s1^2 + s2^2), 'shares at horizon 1', 1e-12);
h3 = [s1^2 * (1 + r1^2 + r1^4), s2^2 * (1 + r2^2 + r2^4)];
expect_close(squeeze(vd.conditional(3, 2, :))', 100 * h3 / sum(h3), 'shares at horizon 3', 1e-12);
expect_close(squeeze(vd.conditional(3, 3, :))', vd.shares(3, :), 'shares at a long horizon', 1e-9);
expect_close(sum(getfield(tarn.variance_decomposition(sol, 'hp_filter', 1600), 'shares'), 2), 100 * ones(3, 1), ...
             'HP-filtered shares sum to 100', 1e-12);
end

function simulation_cases()
rho = 0.5; sd = 0.1;
[M, sol] = hand_made({'z'; 'y'}, [1; 3], 1, 1, [rho; 2*rho], [1; 2], {'eps'}, sd);
state = randn('state');
[s, e] = tarn.simulate(M, sol, 20000, 7);
expect(isequal(randn('state'), state), true, 'simulate leaves randn alone');
expect_close(s.y - sol.ss(2), 2 * (s.z - sol.ss(1)), 'simulated levels', 1e-14);
expect_close(s.z(1) - sol.ss(1), e(1), 'simulation starts in the steady state', 1e-16);
z = s.z - sol.ss(1);
expect_close(var(z), sd^2 / (1 - rho^2), 'sample variance', 0.05 * sd^2 / (1 - rho^2));
expect_close(correlation(z(2:end), z(1:end-1)), rho, 'sample autocorrelation', 0.03);

again = tarn.simulate(M, sol, 20000, 7);
shorter = tarn.simulate(sol, 100, 7);
other = tarn.simulate(M, sol, 100, 8);
expect(isequal(again, s), true, 'same seed, same path');
expect(isequal(shorter.z, s.z(1:100)), true, 'a shorter path is the start of a longer one');
expect(max(abs(other.z - shorter.z)) > 0.01, true, 'another seed, another path');

% From a given state: the decision rule from there, and a path continued
% from the end of another.
[s, e] = tarn.simulate(sol, 5, 2, 'initial', struct('z', 1.4));
expect_close(s.z(1) - 1, rho * 0.4 + e(1), 'the first period from the given state', 1e-15);
[next, e] = tarn.simulate(sol, 3, 9, 'initial', s);
expect_close(next.z(1) - 1, rho * (s.z(end) - 1) + e(1), 'a path continued from the end of another', 1e-15);
[M2, sol2] = hand_made({'x'}, 0, [1; 1], [1; 2], [0 1], 1, {'e'}, 1);
[s, e] = tarn.simulate(sol2, 2, 1, 'initial', struct('x', [0.5; 0.25]));
expect_close(s.x(1), 0.5 + e(1), 'a state lagged two periods from a given column', 1e-15);

% The draws of two shocks: standard normal and independent.
[M, sol] = hand_made({'u'; 'v'}, [0; 0], [1; 2], [1; 1], zeros(2), eye(2), {'a'; 'b'}, [1; 1]);
[~, e] = tarn.simulate(M, sol, 100000, 3);
expect_close(mean(e), [0 0], 'draws: mean', 0.015);
expect_close(var(e), [1 1], 'draws: variance', 0.015);
expect_close(correlation(e(:, 1), e(:, 2)), 0, 'draws: independence', 0.015);
expect_close(mean(e .^ 4) ./ var(e) .^ 2, [3 3], 'draws: kurtosis', 0.06);
expect_close(mean(abs(e(:)) > 1.959964), 0.05, 'draws: tails', 0.002);
expect_close(correlation(e(2:end, 1), e(1:end-1, 1)), 0, 'draws: serial independence', 0.015);
end

% Without an output argument the functions print Dynare's tables.
function printed_tables()
[M, sol] = hand_made({'x1'; 'x2'; 'nx'}, [1; 1; 0], [1; 2], [1; 1], [0.9, 0; 0, 0.3; 0.9, -0.3], ...
                     [1, 0; 0, 1; 1, -1], {'e1'; 'e2'}, [0.01; 0.02]);
text = evalc('tarn.moments(M, sol, ''units'', ''percent'', ''hp_filter'', 1600)');
for heading = {'THEORETICAL MOMENTS (HP filter, lambda = 1600; in percent of the steady state)', ...
               'VARIANCE DECOMPOSITION (in percent) (HP filter, lambda = 1600)', 'MATRIX OF CORRELATIONS', ...
               'COEFFICIENTS OF AUTOCORRELATION', 'in levels (the steady state is not positive): nx'}
  expect(isempty(strfind(text, heading{1})), false, ['printed: ' heading{1}]);
end
expect(isempty(regexp(text, 'x1\s+1\.0000\s+\d', 'once')), false, 'printed: a row of moments');
text = evalc('tarn.variance_decomposition(sol, ''horizons'', [1 4])');
expect(isempty(strfind(text, 'Period 4:')), false, 'printed: the conditional decomposition');
% A constant variable has no shares: no table lists it.
[~, sol] = hand_made({'x1'; 'k'}, [1; 2], 1, 1, [0.9; 0], [1, 0; 0, 0], {'e1'; 'e2'}, [0.01; 0.02]);
text = evalc('tarn.variance_decomposition(sol, ''horizons'', [1 4])');
expect(isempty(regexp(text, '(^|\n)k ', 'once')) && ~isempty(regexp(text, '(^|\n)x1 ', 'once')), true, ...
       'printed decompositions leave out a constant variable');
end

function error_cases()
[M, sol] = hand_made({'z'}, 1, 1, 1, 0.9, 1, {'eps'; 'u'}, [0.01; NaN]);
sol.ghu = [1 1];
M.shocks(2).distribution = 'uniform';
unit_root = sol;
unit_root.ghx = 1;
other = M;
other.name = 'other';
no_model = rmfield(sol, 'model');
ok = sol;
ok.sd = [0.01; 0.01];
cases = {
  @() tarn.irf(M, sol, 'nu', 10),        'tarn:irf:unknownShock',         'nu'
  @() tarn.irf(M, sol, 'u', 10),         'tarn:irf:notNormal',            'uniform'
  @() tarn.moments(M, sol),              'tarn:moments:notNormal',       'uniform'
  @() tarn.simulate(M, sol, 10, 1),      'tarn:simulate:notNormal',       'uniform'
  @() tarn.irf(M, sol, 'eps', 0),        'tarn:irf:badLength',            'positive whole number'
  @() tarn.irf(other, sol, 'eps', 10),   'tarn:irf:otherModel',           'hand'
  @() tarn.irf(M, rmfield(sol, 'ghx'), 'eps', 10), 'tarn:irf:badSolution', 'ghx'
  @() tarn.moments(no_model),            'tarn:moments:badSolution',      'model'
  @() tarn.simulate(M, sol, 10, -1),     'tarn:simulate:badSeed',         'seed'
  @() tarn.simulate(ok, 10, 1, 'initial', struct('q', 1)), 'tarn:simulate:badInitial', 'q'
  @() tarn.irf(ok, 'eps', 10, 'units', 'percents'), 'tarn:irf:badUnits', 'percent'
  @() tarn.moments(ok, 'lags', 3),       'tarn:moments:unknownOption',    'ar, hp_filter'
  @() tarn.moments(ok, 'vars', {'w'}),   'tarn:moments:unknownVariable',  'w'
  @() tarn.moments(ok, 'ar', -1),        'tarn:moments:badAr',            'ar'
  @() tarn.variance_decomposition(ok, 'horizons', [0 4]), 'tarn:variance_decomposition:badHorizons', 'at least 1'
  @() tarn.plot_irf(struct('z', 1), {'z', 'w'}), 'tarn:plot_irf:unknownVariable', 'w'
};
for j = 1:size(cases, 1)
  expect_error(cases{j, 1}, cases{j, 2}, cases{j, 3});
end
with_covariance = sol;
with_covariance.Sigma_e = diag([1e-4, NaN]);
expect_close(getfield(tarn.irf(with_covariance, 'eps', 2), 'z'), [0.01; 0.009], ...
             'the response to a normal shock beside one that is not', 1e-15);
negative = unit_root;
negative.sd = [-0.01; 0.01];
expect_error(@() tarn.irf(M, negative, 'eps', 10), 'tarn:irf:negativeSd', '-0.01');
indefinite = ok;
indefinite.Sigma_e = [1e-4, 2e-4; 2e-4, 1e-4];
expect_error(@() tarn.moments(indefinite), 'tarn:moments:badCovariance', 'positive semidefinite');
end

% The plot of 16 responses in percent (some in levels) and the plot of
% today's form without units; both PNG files, no figure left open.
function plot_cases(work_dir)
names = arrayfun(@(j) sprintf('variable_%d', j), (1:16)', 'UniformOutput', false);
ss = [logspace(-2, 4, 14)'; 0; -3];
ghx = diag(linspace(0.5, 0.97, 16));
ghu = logspace(-3, 5, 16)' .* (-1) .^ (1:16)';
[M, sol] = hand_made(names, ss, (1:16)', ones(16, 1), ghx, ghu, {'eps_z'}, 0.01);
[r, info] = tarn.irf(sol, 'eps_z', 40, 'units', 'percent');
files = {fullfile(work_dir, 'irf16.png'), fullfile(work_dir, 'irf.png')};
tarn.plot_irf(r, info, names, files{1});
tarn.plot_irf(r, {'variable_1', 'variable_15'}, files{2});
for j = 1:numel(files)
  f = fopen(files{j}, 'r');
  expect(f >= 0, true, 'plot written');
  signature = fread(f, 8, 'uint8')';
  fclose(f);
  expect(isequal(signature, [137 80 78 71 13 10 26 10]), true, 'plot is a PNG');
end
expect(isempty(get(0, 'children')), true, 'no figure left open');
end

% A solution struct as tarn.solve returns it, and the model it belongs to.
function [M, sol] = hand_made(vars, ss, state_index, state_lag, ghx, ghu, shocks, sd)
sol.vars = vars;
sol.ss = ss;
sol.state_index = state_index;
sol.state_lag = state_lag;
sol.state_names = arrayfun(@(i, l) sprintf('%s(-%d)', vars{i}, l), state_index, state_lag, 'UniformOutput', false);
sol.ghx = ghx;
sol.ghu = ghu;
sol.shocks = shocks;
sol.sd = sd;
sol.params = struct();
sol.eigenvalues = [];
sol.model = 'hand';
M.name = 'hand';
M.shocks = struct('name', shocks, 'distribution', 'normal', 'args', {{}}, 'class', '', 'postfix', '', 'line', 1);
end

function c = correlation(x, y)
c = corrcoef(x, y);
c = c(1, 2);
end
