function test_rbc_analysis(work_dir)
% TEST_RBC_ANALYSIS  The toolbox from model file to moments on the RBC
% example with full depreciation, where the solution is known in closed form:
% hours are constant, n = (1-alpha)/((1-alpha) + theta*(1-alpha*beta)), capital
% is k' = alpha*beta*z*k^alpha*n^(1-alpha) and consumption c = (1-alpha*beta)*y.
% Linearised in levels around k = (alpha*beta)^(1/(1-alpha))*n and z = 1,
%   dk(t) = alpha*dk(t-1) + k*dz(t),   dz(t) = rho*dz(t-1) + sigma*eps(t),
% so capital responds with k*sigma*(rho^t - alpha^t)/(rho - alpha) and is an
% AR(2) with a1 = alpha + rho, a2 = -alpha*rho and innovation k*sigma.
repository = fullfile(fileparts(mfilename('fullpath')), '..', '..');
alpha = 0.36; beta = 0.99; theta = 1.8; rho = 0.9; sigma = 0.01;
params = struct('alpha', alpha, 'beta', beta, 'delta', 1, 'theta', theta, 'rho', rho, 'sigma', sigma);
n = (1 - alpha) / ((1 - alpha) + theta * (1 - alpha * beta));
k = (alpha * beta) ^ (1 / (1 - alpha)) * n;
y = k ^ alpha * n ^ (1 - alpha);

M = tarn.compile(fullfile(repository, 'tests', 'dynare', 'rbc.tarn'), fullfile(work_dir, 'rbc'));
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
expect_close(m.autocorr(strcmp(m.vars, 'k')), a1 / (1 - a2), 'autocorrelation of k', 1e-9);
expect_close(m.autocorr(strcmp(m.vars, 'z')), rho, 'autocorrelation of z', 1e-9);

% A simulated path obeys the linear decision rule of capital.
s = tarn.simulate(M, sol, 200, 11);
dk = s.k - ss.k;
dz = s.z - ss.z;
expect_close(dk(2:end), alpha * dk(1:end-1) + k * dz(2:end), 'simulated capital', 1e-12);
fprintf('rbc: responses, moments and simulation match the closed forms\n');
end
