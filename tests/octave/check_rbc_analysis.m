function check_rbc_analysis(work_dir)
% CHECK_RBC_ANALYSIS  The toolbox from model file to moments on the RBC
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

M = tarn.compile(fullfile(repository, 'examples', 'rbc.tarn'), fullfile(work_dir, 'rbc'));
ss = tarn.steady(M, params, struct('c', 0.9 * (1 - alpha * beta) * y, 'k', 1.1 * k, 'n', n, 'y', y, 'z', 1));
sol = tarn.solve(M, params, ss);

T = 30;
t = (1:T)';
r = tarn.irf(M, sol, 'eps', T);
expect_near(r.z, sigma * rho .^ (t - 1), 1e-12, 'response of z');
expect_near(r.k, k * sigma * (rho .^ t - alpha .^ t) / (rho - alpha), 1e-10, 'response of k');
expect_near(r.n, zeros(T, 1), 1e-12, 'response of n');
expect_near(r.c, (1 - alpha * beta) * r.y, 1e-12, 'response of c');

m = tarn.moments(M, sol);
a1 = alpha + rho; a2 = -alpha * rho;
variance_k = (1 - a2) * (k * sigma)^2 / ((1 + a2) * ((1 - a2)^2 - a1^2));
expect_near(m.variance(strcmp(m.vars, 'z')), sigma^2 / (1 - rho^2), 1e-12, 'variance of z');
expect_near(m.variance(strcmp(m.vars, 'k')), variance_k, 1e-9 * variance_k, 'variance of k');
expect_near(m.autocorr(strcmp(m.vars, 'k')), a1 / (1 - a2), 1e-9, 'autocorrelation of k');
expect_near(m.autocorr(strcmp(m.vars, 'z')), rho, 1e-9, 'autocorrelation of z');

% A simulated path obeys the linear decision rule of capital.
s = tarn.simulate(M, sol, 200, 11);
dk = s.k - ss.k;
dz = s.z - ss.z;
expect_near(dk(2:end), alpha * dk(1:end-1) + k * dz(2:end), 1e-12, 'simulated capital');
fprintf('rbc: responses, moments and simulation match the closed forms\n');
end

function expect_near(actual, expected, tolerance, what)
if ~isequal(size(actual), size(expected)) || any(abs(actual(:) - expected(:)) > tolerance)
  error('%s: got %s, expected %s', what, mat2str(actual', 8), mat2str(expected', 8));
end
end
