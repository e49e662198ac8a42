function check_rbc_steady_state(dir)
% CHECK_RBC_STEADY_STATE  The RBC example's steady state, derived by hand:
% the residuals of rbc_FOC vanish there, and the host example examples/rbc_host.m
% finds it again from a guess 10% away.
%
% With z = 1 (the shock at its mean 0) and R = 1/beta - 1 + delta: the Euler
% equation alpha*y/k = R gives the capital-hours ratio k/n = (alpha/R)^(1/(1-alpha))
% and y/n = (k/n)^alpha; the resource constraint gives c/n = y/n - delta*k/n;
% the conditions for c and n give lam = 1/c and theta/(1-n) = lam*(1-alpha)*y/n,
% so n/(1-n) = (1-alpha)*(y/n)/(theta*c/n); U = (log(c) + theta*log(1-n))/(1-beta);
% and the objective multiplier lam_U = beta^i at time index i (condition for U).
addpath(dir);
addpath(fullfile(fileparts(mfilename('fullpath')), '..', '..', 'examples'));
alpha = 0.36; beta = 0.99; delta = 0.025; theta = 1.8;
R = 1/beta - 1 + delta;
kn = (alpha / R) ^ (1 / (1 - alpha));
yn = kn^alpha;
cn = yn - delta*kn;
q = (1 - alpha) * yn / (theta * cn);
n = q / (1 + q);
k = kn * n; y = yn * n; c = cn * n;
hand = struct('v_U', (log(c) + theta*log(1 - n)) / (1 - beta), 'v_c', c, 'v_k', k, 'v_lam', 1/c, ...
              'v_n', n, 'v_y', y, 'v_z', 1);

[p_INFO, v_INFO, s_INFO] = rbc_INFO();
params = struct('alpha', alpha, 'beta', beta, 'delta', delta, 'theta', theta, 'rho', 0.95, 'sigma', 0.01);
data_params = cellfun(@(p) params.(p(3:end)), p_INFO)';
data_vars = zeros(numel(v_INFO), 1);
for j = 1:numel(v_INFO)
  if strcmp(v_INFO{j}{1}, 'v_lam_U')
    data_vars(j) = beta ^ v_INFO{j}{2};
  else
    data_vars(j) = hand.(v_INFO{j}{1});
  end
end
residuals = rbc_FOC(data_params, data_vars, zeros(numel(s_INFO), 1));
if max(abs(residuals)) > 1e-8
  error('rbc_FOC does not vanish at the hand-derived steady state: %s', mat2str(residuals', 4));
end

unknowns = setdiff(unique(cellfun(@(v) v{1}, v_INFO, 'UniformOutput', false)), {'v_lam_U'});
expected = cellfun(@(u) hand.(u), unknowns);
expected = expected(:);
guess = 1.1 * expected;
rbc_host;
if max(abs(x(:) - expected) ./ abs(expected)) > 1e-8
  error('rbc_host found %s, expected %s', mat2str(x', 10), mat2str(expected', 10));
end
fprintf('rbc: hand-derived steady state confirmed, host example finds it\n');
end
