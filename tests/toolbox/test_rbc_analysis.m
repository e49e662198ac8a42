function test_rbc_analysis(work_dir)
% TEST_RBC_ANALYSIS  The toolbox from model file to moments on the RBC
% example with full depreciation, where the solution is known in closed form:
% hours are constant, n = (1-alpha)/((1-alpha) + theta*(1-alpha*beta)), capital
% is k' = alpha*beta*z*k^alpha*n^(1-alpha) and consumption c = (1-alpha*beta)*y.
% Linearised in levels around k = (alpha*beta)^(1/(1-alpha))*n and z = 1,
%   dk(t) = alpha*dk(t-1) + k*dz(t),   dz(t) = rho*dz(t-1) + sigma*eps(t),
% so capital responds with k*sigma*(rho^t - alpha^t)/(rho - alpha) and is an
% AR(2) with a1 = alpha + rho, a2 = -alpha*rho and innovation k*sigma.
% The nonlinear rule holds under perfect foresight too: from any capital
% stock and along any path of shocks, k(t) = alpha*beta*z(t)*k(t-1)^alpha*n^(1-alpha)
% with log(z(t)) = rho*log(z(t-1)) + eps(t).
repository = fullfile(fileparts(mfilename('fullpath')), '..', '..');
alpha = 0.36; beta = 0.99; theta = 1.8; rho = 0.9; sigma = 0.01;
params = struct('alpha', alpha, 'beta', beta, 'delta', 1, 'theta', theta, 'rho', rho, 'sigma', sigma);
n = (1 - alpha) / ((1 - alpha) + theta * (1 - alpha * beta));
k = (alpha * beta) ^ (1 / (1 - alpha)) * n;
y = k ^ alpha * n ^ (1 - alpha);

M = tarn.compile(fullfile(repository, 'tests', 'dynare', 'rbc_without_parameters.tarn'), fullfile(work_dir, 'rbc'));
ss = tarn.steady(M, params, struct('c', 0.9 * (1 - alpha * beta) * y, 'k', 1.1 * k, 'n', n, 'y', y, 'z', 1));
sol = tarn.solve(M, params, ss);

T = 30;
t = (1:T)';
r = tarn.irf(M, sol, 'eps', T);
expect_close(r.z, sigma * rho .^ (t - 1), 'response of z', 1e-12);
expect_close(r.k, k * sigma * (rho .^ t - alpha .^ t) / (rho - alpha), 'response of k', 1e-10);
expect_close(r.n, zeros(T, 1), 'response of n', 1e-12);
expect_close(r.c, (1 - alpha * beta) * r.y, 'response of c', 1e-12);

m = tarn.moments(M, sol);
a1 = alpha + rho; a2 = -alpha * rho;
variance_k = (1 - a2) * (k * sigma)^2 / ((1 + a2) * ((1 - a2)^2 - a1^2));
expect_close(m.variance(strcmp(m.vars, 'z')), sigma^2 / (1 - rho^2), 'variance of z', 1e-12);
expect_close(m.variance(strcmp(m.vars, 'k')), variance_k, 'variance of k', 1e-9 * variance_k);
expect_close(m.autocorr(strcmp(m.vars, 'k'), 1:2), [a1 / (1 - a2), a1^2 / (1 - a2) + a2], ...
             'autocorrelations of k', 1e-9);
expect_close(m.autocorr(strcmp(m.vars, 'z'), :), rho .^ (1:5), 'autocorrelations of z', 1e-9);

% A simulated path obeys the linear decision rule of capital.
s = tarn.simulate(M, sol, 200, 11);
dk = s.k - ss.k;
dz = s.z - ss.z;
expect_close(dk(2:end), alpha * dk(1:end-1) + k * dz(2:end), 'simulated capital', 1e-12);
% Perfect foresight from 70% of the steady-state capital, with a shock path
% and then a permanent change of the capital share.
T = 60;
shocks = [0.05; -0.02; 0.01];
p = tarn.perfect_foresight(M, params, T, 'initial', struct('k', 0.7 * k), 'shocks', struct('eps', shocks), 'guess', ss);
log_z = filter(1, [1, -rho], [shocks; zeros(T - numel(shocks), 1)]);
expect_close(log(p.z), log_z, 'perfect foresight: productivity', 1e-12);
% Productivity is back at 1 only in the limit: the last periods feel the
% terminal steady state of period T+1.
first = (1:T - 20)';
expect_close(p.n(first), n * ones(size(first)), 'perfect foresight: hours', 1e-10);
expect_close(p.k(first), capital_path(0.7 * k, exp(log_z(first)), alpha, beta, n), 'perfect foresight: capital', 1e-10);
expect_close(p.c(first), (1 - alpha * beta) * p.y(first), 'perfect foresight: consumption', 1e-10);
% A model compiled without the file of many periods is evaluated period by
% period, by its dated equations or else by _FOC.m and _JAC.m, to the same path.
for without = {{'path'}, {'path', 'dated'}}
  older = M;
  for f = without{1}
    older.files.(f{1}) = [];
  end
  q = tarn.perfect_foresight(older, params, T, 'initial', struct('k', 0.7 * k), 'shocks', struct('eps', shocks), 'guess', ss);
  expect_close(q.k, p.k, ['perfect foresight without ' strjoin(without{1}, ', ')], 1e-12);
end
new = params;
new.alpha = 0.3;
[p, info] = tarn.perfect_foresight(M, new, T, 'initial', params, 'guess', ss);
expect_close(info.initial.k, k, 'permanent change: the initial steady state', 1e-10);
n_new = (1 - 0.3) / ((1 - 0.3) + theta * (1 - 0.3 * beta));
expect_close(p.k, capital_path(k, ones(T, 1), 0.3, beta, n_new), 'permanent change: capital', 1e-10);

% The paths that cannot be had, and what the errors say.
cases = {
  @() tarn.perfect_foresight(M, params, 20, 'shocks', struct('eps', 0.1), 'guess', ss, 'max_iter', 1), ...
      'tarn:perfect_foresight:noConvergence', 'after 1 Newton iterations'
  @() tarn.perfect_foresight(M, params, 20, 'shocks', struct('eps', 0.1), 'guess', ss, 'max_iter', 1), ...
      'tarn:perfect_foresight:noConvergence', 'period '
  @() tarn.perfect_foresight(M, params, 20, 'initial', struct('k', -1), 'guess', ss), ...
      'tarn:perfect_foresight:badStart', 'period 1, ''household: '
  @() tarn.perfect_foresight(M, params, 5, 'shocks', struct('eps', zeros(6, 1)), 'guess', ss), ...
      'tarn:perfect_foresight:badShocks', 'at most T = 5'
  @() tarn.perfect_foresight(M, params, 5, 'shocks', struct('eta', 1), 'guess', ss), ...
      'tarn:perfect_foresight:unknownShock', 'eta'
  @() tarn.perfect_foresight(M, params, 5, 'initial', struct('q', 1), 'guess', ss), ...
      'tarn:perfect_foresight:badEndPoint', 'q'
  @() tarn.perfect_foresight(M, params, 0), 'tarn:perfect_foresight:badLength', 'positive whole number'
};
for j = 1:size(cases, 1)
  expect_error(cases{j, 1}, cases{j, 2}, cases{j, 3});
end
fprintf('rbc: responses, moments, simulation and perfect foresight match the closed forms\n');
end

function path = capital_path(k0, z, alpha, beta, n)
path = zeros(numel(z), 1);
previous = k0;
for t = 1:numel(z)
  path(t) = alpha * beta * z(t) * previous^alpha * n^(1 - alpha);
  previous = path(t);
end
end
