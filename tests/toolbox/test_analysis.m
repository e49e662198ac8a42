function test_analysis(work_dir)
% TEST_ANALYSIS  tarn.irf, tarn.moments, tarn.simulate and tarn.plot_irf on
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
expect_close(r.z, sd * rho .^ (0:T-1)', 'AR(1) irf', 1e-15);
expect_close(r.y, 2 * r.z, 'static variable irf', 1e-15);
expect(isequal(size(r.z), [T 1]) && isequal(fieldnames(r), sol.vars), true, 'irf fields');
m = tarn.moments(M, sol);
expect_close(m.variance, [1; 4] * sd^2 / (1 - rho^2), 'AR(1) variance', 1e-14);
expect_close(m.std, sqrt(m.variance), 'AR(1) std', 1e-15);
expect_close(m.autocorr, [rho; rho], 'AR(1) autocorrelation', 1e-12);
expect_close(m.cov(1, 2), 2 * m.variance(1), 'AR(1) covariance', 1e-14);
expect_close(m.mean, sol.ss, 'mean', 0);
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
expect_close(m.variance, (1 - a2) * sd^2 / ((1 + a2) * ((1 - a2)^2 - a1^2)), 'AR(2) variance', 1e-14);
expect_close(m.autocorr, a1 / (1 - a2), 'AR(2) autocorrelation', 1e-12);

[M, sol] = hand_made({'x'}, 1, 1, 2, a2, 1, {'e'}, sd);
r = tarn.irf(M, sol, 'e', 5);
expect_close(r.x, sd * [1; 0; a2; 0; a2^2], 'irf through a skipped lag', 1e-16);
m = tarn.moments(M, sol);
expect_close([m.variance, m.autocorr], [sd^2 / (1 - a2^2), 0], 'moments through a skipped lag', 1e-15);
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
expect_close(m.autocorr, diag(lag1) ./ diag(S), 'two-state autocorrelation', 1e-12);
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
shorter = tarn.simulate(M, sol, 100, 7);
other = tarn.simulate(M, sol, 100, 8);
expect(isequal(again, s), true, 'same seed, same path');
expect(isequal(shorter.z, s.z(1:100)), true, 'a shorter path is the start of a longer one');
expect(max(abs(other.z - shorter.z)) > 0.01, true, 'another seed, another path');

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
expect(f >= 0, true, 'plot written');
signature = fread(f, 8, 'uint8')';
fclose(f);
expect(isequal(signature, [137 80 78 71 13 10 26 10]), true, 'plot is a PNG');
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
