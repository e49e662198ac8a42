function check_analysis(work_dir)
% CHECK_ANALYSIS  tarn.irf, tarn.moments, tarn.simulate and tarn.plot_irf on
% hand-made solutions whose responses and moments are known in closed form;
% the plot is written headless into WORK_DIR.
ar1_cases();
ar2_cases();
two_state_case();
simulation_cases();
error_cases();
plot_case(work_dir);
fprintf('analysis: closed forms, simulation and plot confirmed\n');
end

% z(t) = rho*z(t-1) + sd*e(t) and the static y = 2*z: irf sd*rho^(t-1),
% variance sd^2/(1-rho^2), autocorrelation rho.
function ar1_cases()
rho = 0.9; sd = 0.01; T = 30;
[M, sol] = hand_made({'z'; 'y'}, [1; 2], 1, 1, [rho; 2*rho], [1; 2], {'eps'}, sd);
r = tarn.irf(M, sol, 'eps', T);
expect_near(r.z, sd * rho .^ (0:T-1)', 1e-15, 'AR(1) irf');
expect_near(r.y, 2 * r.z, 1e-15, 'static variable irf');
expect_true(isequal(size(r.z), [T 1]) && isequal(fieldnames(r), sol.vars), 'irf fields');
m = tarn.moments(M, sol);
expect_near(m.variance, [1; 4] * sd^2 / (1 - rho^2), 1e-14, 'AR(1) variance');
expect_near(m.std, sqrt(m.variance), 1e-15, 'AR(1) std');
expect_near(m.autocorr, [rho; rho], 1e-12, 'AR(1) autocorrelation');
expect_near(m.cov(1, 2), 2 * m.variance(1), 1e-14, 'AR(1) covariance');
expect_near(m.mean, sol.ss, 0, 'mean');
end

% y(t) = a1*y(t-1) + a2*y(t-2) + e(t): the states y(-1) and y(-2); and
% x(t) = a2*x(t-2) + e(t), whose state x(-2) needs x(-1) added internally.
function ar2_cases()
a1 = 0.5; a2 = 0.3; sd = 0.2; T = 25;
[M, sol] = hand_made({'y'}, 1, [1; 1], [1; 2], [a1 a2], 1, {'e'}, sd);
r = tarn.irf(M, sol, 'e', T);
roots_ = roots([1, -a1, -a2]);
t = (1:T)';
expect_near(r.y, sd * real((roots_(1) .^ t - roots_(2) .^ t) / (roots_(1) - roots_(2))), 1e-14, 'AR(2) irf');
m = tarn.moments(M, sol);
expect_near(m.variance, (1 - a2) * sd^2 / ((1 + a2) * ((1 - a2)^2 - a1^2)), 1e-14, 'AR(2) variance');
expect_near(m.autocorr, a1 / (1 - a2), 1e-12, 'AR(2) autocorrelation');

[M, sol] = hand_made({'x'}, 1, 1, 2, a2, 1, {'e'}, sd);
r = tarn.irf(M, sol, 'e', 5);
expect_near(r.x, sd * [1; 0; a2; 0; a2^2], 1e-16, 'irf through a skipped lag');
m = tarn.moments(M, sol);
expect_near([m.variance, m.autocorr], [sd^2 / (1 - a2^2), 0], 1e-15, 'moments through a skipped lag');
end

% z(t) = rho*z(t-1) + sz*ez(t), k(t) = a*k(t-1) + b*z(t) + sk*ek(t): the
% response of k to ez is b*sz*(a^t - rho^t)/(a - rho); the covariance of the
% states is vec(S) = (I - kron(A, A)) \ vec(Q).
function two_state_case()
rho = 0.8; a = 0.6; b = 0.5; sz = 0.02; sk = 0.01; T = 20;
ghx = [a, b*rho; 0, rho];
ghu = [b*sz, sk; sz, 0] ./ repmat([sz sk], 2, 1);
[M, sol] = hand_made({'k'; 'z'}, [5; 1], [1; 2], [1; 1], ghx, ghu, {'ez'; 'ek'}, [sz; sk]);
r = tarn.irf(M, sol, 'ez', T);
t = (1:T)';
expect_near(r.k, b * sz * (a .^ t - rho .^ t) / (a - rho), 1e-15, 'two-state irf of k');
expect_near(r.z, sz * rho .^ (t - 1), 1e-15, 'two-state irf of z');
r = tarn.irf(M, sol, 'ek', 3);
expect_near([r.k, r.z], [sk * a .^ (0:2)', zeros(3, 1)], 1e-16, 'two-state irf of the second shock');

Q = ghu * diag([sz sk] .^ 2) * ghu';
S = reshape((eye(4) - kron(ghx, ghx)) \ Q(:), 2, 2);
m = tarn.moments(M, sol);
expect_near(m.cov, S, 1e-14, 'two-state covariance');
lag1 = ghx * S;
expect_near(m.autocorr, diag(lag1) ./ diag(S), 1e-12, 'two-state autocorrelation');
end

function simulation_cases()
rho = 0.5; sd = 0.1;
[M, sol] = hand_made({'z'; 'y'}, [1; 3], 1, 1, [rho; 2*rho], [1; 2], {'eps'}, sd);
state = randn('state');
[s, e] = tarn.simulate(M, sol, 20000, 7);
expect_true(isequal(randn('state'), state), 'simulate leaves randn alone');
expect_near(s.y - sol.ss(2), 2 * (s.z - sol.ss(1)), 1e-14, 'simulated levels');
expect_near(s.z(1) - sol.ss(1), e(1), 1e-16, 'simulation starts in the steady state');
z = s.z - sol.ss(1);
expect_near(var(z), sd^2 / (1 - rho^2), 0.05 * sd^2 / (1 - rho^2), 'sample variance');
expect_near(correlation(z(2:end), z(1:end-1)), rho, 0.03, 'sample autocorrelation');

again = tarn.simulate(M, sol, 20000, 7);
shorter = tarn.simulate(M, sol, 100, 7);
other = tarn.simulate(M, sol, 100, 8);
expect_true(isequal(again, s), 'same seed, same path');
expect_true(isequal(shorter.z, s.z(1:100)), 'a shorter path is the start of a longer one');
expect_true(max(abs(other.z - shorter.z)) > 0.01, 'another seed, another path');

% The draws of two shocks: standard normal and independent.
[M, sol] = hand_made({'u'; 'v'}, [0; 0], [1; 2], [1; 1], zeros(2), eye(2), {'a'; 'b'}, [1; 1]);
[~, e] = tarn.simulate(M, sol, 100000, 3);
expect_near(mean(e), [0 0], 0.015, 'draws: mean');
expect_near(var(e), [1 1], 0.015, 'draws: variance');
expect_near(correlation(e(:, 1), e(:, 2)), 0, 0.015, 'draws: independence');
expect_near(mean(e .^ 4) ./ var(e) .^ 2, [3 3], 0.06, 'draws: kurtosis');
expect_near(mean(abs(e(:)) > 1.959964), 0.05, 0.002, 'draws: tails');
expect_near(correlation(e(2:end, 1), e(1:end-1, 1)), 0, 0.015, 'draws: serial independence');
end

function error_cases()
[M, sol] = hand_made({'z'}, 1, 1, 1, 0.9, 1, {'eps'; 'u'}, [0.01; NaN]);
sol.ghu = [1 1];
M.shocks(2).distribution = 'uniform';
unit_root = sol;
unit_root.ghx = 1;
other = M;
other.name = 'other';
cases = {
  @() tarn.irf(M, sol, 'nu', 10),        'tarn:irf:unknownShock',         'nu'
  @() tarn.irf(M, sol, 'u', 10),         'tarn:analysis:notNormal',       'uniform'
  @() tarn.moments(M, sol),              'tarn:analysis:notNormal',       'uniform'
  @() tarn.simulate(M, sol, 10, 1),      'tarn:analysis:notNormal',       'uniform'
  @() tarn.irf(M, sol, 'eps', 0),        'tarn:irf:badLength',            'positive integer'
  @() tarn.irf(other, sol, 'eps', 10),   'tarn:analysis:otherModel',      'hand'
  @() tarn.irf(M, rmfield(sol, 'ghx'), 'eps', 10), 'tarn:analysis:badSolution', 'ghx'
  @() tarn.simulate(M, sol, 10, -1),     'tarn:simulate:badSeed',         'seed'
  @() tarn.plot_irf(struct('z', 1), {'z', 'w'}), 'tarn:plot_irf:unknownVariable', 'w'
};
for j = 1:size(cases, 1)
  expect_error(cases{j, 1}, cases{j, 2}, cases{j, 3});
end
unit_root.sd = [0.01; 0.01];
expect_error(@() tarn.moments(M, unit_root), 'tarn:moments:notStationary', 'modulus 1');
negative = unit_root;
negative.sd = [-0.01; 0.01];
expect_error(@() tarn.irf(M, negative, 'eps', 10), 'tarn:analysis:negativeSd', '-0.01');
end

function plot_case(work_dir)
[M, sol] = hand_made({'z'; 'y'}, [1; 2], 1, 1, [0.9; 1.8], [1; 2], {'eps'}, 0.01);
r = tarn.irf(M, sol, 'eps', 20);
file = fullfile(work_dir, 'irf.png');
if exist(file, 'file')
  delete(file);
end
tarn.plot_irf(r, {'z', 'y'}, file);
f = fopen(file, 'r');
expect_true(f >= 0, 'plot written');
signature = fread(f, 8, 'uint8')';
fclose(f);
expect_true(isequal(signature, [137 80 78 71 13 10 26 10]), 'plot is a PNG');
expect_true(isempty(get(0, 'children')), 'no figure left open');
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

function expect_near(actual, expected, tolerance, what)
if ~isequal(size(actual), size(expected)) || any(abs(actual(:) - expected(:)) > tolerance)
  error('%s: got %s, expected %s', what, mat2str(actual, 8), mat2str(expected, 8));
end
end

function expect_true(condition, what)
if ~condition
  error('%s: not so', what);
end
end

function expect_error(f, id, text)
try
  f();
catch err
  if ~strcmp(err.identifier, id) || isempty(strfind(err.message, text))
    error('expected error %s mentioning ''%s'', got %s: %s', id, text, err.identifier, err.message);
  end
  return;
end
error('expected error %s, got none', id);
end
