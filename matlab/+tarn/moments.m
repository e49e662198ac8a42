function m = moments(M, sol)
% TARN.MOMENTS  Theoretical moments of a first-order solution.
%   m = tarn.moments(M, sol) gives, for the variables sol.vars (in that order):
%     m.vars      the names
%     m.mean      the means (the steady state: the solution is linear)
%     m.variance  the variances,  m.std  the standard deviations
%     m.autocorr  the first-order autocorrelations (NaN for a constant)
%     m.cov       the covariance matrix
%   from the stationary covariance of the states, which solves the Lyapunov
%   equation S = A*S*A' + B*Sigma_e*B' (by doubling). A solution whose states
%   have a root of modulus 1 or more has no stationary moments: an error.
tarn.internal.lss_check(M, sol, 'tarn.moments');
sd = tarn.internal.lss_shock_sd(M, sol, 1:numel(sol.shocks), 'tarn.moments');
[A, B, C, D] = tarn.internal.lss_form(sol);
radius = max([0; abs(eig(A))]);
if radius >= 1 - 1e-10
  error('tarn:moments:notStationary', ...
        'tarn.moments: the solution is not stationary (a root of modulus %.6g), it has no theoretical moments', radius);
end

shock_cov = diag(sd(:) .^ 2);
state_cov = tarn.internal.lss_lyapunov(A, B * shock_cov * B');
% y(t) = C*x(t-1) + D*e(t) and x(t) = A*x(t-1) + B*e(t)
cov0 = C * state_cov * C' + D * shock_cov * D';
cov0 = (cov0 + cov0') / 2;
cov1 = C * (A * state_cov * C' + B * shock_cov * D');   % Cov(y(t), y(t-1))

m.vars = sol.vars(:);
m.mean = sol.ss(:);
m.variance = max(diag(cov0), 0);
m.std = sqrt(m.variance);
m.autocorr = diag(cov1) ./ m.variance;
m.autocorr(m.variance == 0) = NaN;
m.cov = cov0;
end
