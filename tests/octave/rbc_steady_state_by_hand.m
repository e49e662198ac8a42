function [ss, p] = rbc_steady_state_by_hand(p)
% RBC_STEADY_STATE_BY_HAND  The steady state of examples/rbc.tarn at the
% parameters p, derived by hand; without p at the parameters the tests use.
%
% With z = 1 (the shock at its mean 0) and R = 1/beta - 1 + delta: the Euler
% equation alpha*y/k = R gives the capital-hours ratio k/n = (alpha/R)^(1/(1-alpha))
% and y/n = (k/n)^alpha; the resource constraint gives c/n = y/n - delta*k/n;
% the conditions for c and n give lam = 1/c and theta/(1-n) = lam*(1-alpha)*y/n,
% so n/(1-n) = (1-alpha)*(y/n)/(theta*c/n); U = (log(c) + theta*log(1-n))/(1-beta);
% and the objective multiplier lam_U = beta^i at time index i (condition for U),
% so its ratio lam_U(t)/lam_U(t-1) is beta.
if nargin < 1
  p = struct('alpha', 0.36, 'beta', 0.99, 'delta', 0.025, 'theta', 1.8, 'rho', 0.95, 'sigma', 0.01);
end
R = 1/p.beta - 1 + p.delta;
kn = (p.alpha / R) ^ (1 / (1 - p.alpha));
yn = kn^p.alpha;
cn = yn - p.delta*kn;
q = (1 - p.alpha) * yn / (p.theta * cn);
n = q / (1 + q);
c = cn * n;
ss = struct('U', (log(c) + p.theta*log(1 - n)) / (1 - p.beta), 'c', c, 'k', kn * n, 'lam', 1/c, ...
            'n', n, 'y', yn * n, 'z', 1, 'lam_U_ratio', p.beta);
end
