% RBC_HOST  Steady state and Jacobians of the RBC example, computed from the
% files that tarn generates; this script compiles nothing itself. It runs in
% MATLAB and in GNU Octave, in the directory of those files:
%
%   tarn examples/rbc.tarn rbc          (writes rbc_FOC.m, rbc_JAC.m, rbc_INFO.m, ...)
%   octave-cli --no-history rbc_host.m  (or, in MATLAB: rbc_host)
%
% data_vars holds one entry per variable and time index. In a stationary
% state every variable has the same value at each of its time indices, except
% the multiplier of the recursive objective U[] = u + beta*E[](U[1]): its
% first-order condition makes it scale as beta^i at index i. It is normalised
% to 1 at index 0, and Newton's method finds the rest. The derivative of the
% residuals with respect to one unknown is the sum of rbc_JAC's columns of
% that variable at all its time indices. Set `guess` (one value per entry of
% `unknowns`, printed below) before running the script to start from another
% point.

param_values = struct('alpha', 0.36, 'beta', 0.99, 'delta', 0.025, 'theta', 1.8, 'rho', 0.95, 'sigma', 0.01);
objective_multiplier = 'v_lam_U';

[p_INFO, v_INFO, s_INFO, E_INFO] = rbc_INFO();
data_params = cellfun(@(p) param_values.(p(3:end)), p_INFO)';
data_shocks = zeros(numel(s_INFO), 1);  % the shocks at their means
data_E = ones(numel(E_INFO), 1);        % plain derivatives
beta = param_values.beta;

% One unknown per variable name. data_vars = fixed + to_vars*x: to_vars(k, u)
% is 1 when entry k of data_vars is unknown u, and fixed holds the multiplier.
n_v = numel(v_INFO);
var_names = cellfun(@(v) v{1}, v_INFO, 'UniformOutput', false);
var_index = cellfun(@(v) v{2}, v_INFO);
unknowns = setdiff(unique(var_names), {objective_multiplier});
[is_unknown, place] = ismember(var_names, unknowns);
to_vars = sparse(find(is_unknown), place(is_unknown), 1, n_v, numel(unknowns));
multiplier = strcmp(var_names, objective_multiplier);
fixed = zeros(n_v, 1);
fixed(multiplier) = beta .^ var_index(multiplier);
vars_of = @(x) fixed + full(to_vars * x);

if ~exist('guess', 'var')
  % Rough starting values; hours worked must start inside (0, 1).
  start = struct('v_U', -80, 'v_c', 1, 'v_k', 10, 'v_lam', 1, 'v_n', 0.3, 'v_y', 1, 'v_z', 1);
  guess = cellfun(@(u) start.(u), unknowns);
end

% Newton's method; a step is halved until it reduces the residuals (and
% keeps them real: hours must stay inside (0, 1)).
x = guess(:);
F = rbc_FOC(data_params, vars_of(x), data_shocks);
iterations = 0;
while max(abs(F)) > 1e-10 && iterations < 50
  iterations = iterations + 1;
  J = rbc_JAC(data_params, vars_of(x), data_shocks, data_E);
  step = -(J(:, 1:n_v) * to_vars) \ F;
  t = 1;
  F_new = rbc_FOC(data_params, vars_of(x + step), data_shocks);
  while t > 1e-6 && ~(isreal(F_new) && all(isfinite(F_new)) && norm(F_new) < norm(F))
    t = t / 2;
    F_new = rbc_FOC(data_params, vars_of(x + t * step), data_shocks);
  end
  x = x + t * step;
  F = F_new;
end
if max(abs(F)) > 1e-8
  error('rbc_host: Newton''s method found no steady state (largest residual %.1e after %d steps)', ...
        max(abs(F)), iterations);
end
data_vars = vars_of(x);

fprintf('steady state after %d Newton steps (largest residual %.1e):\n', iterations, max(abs(F)));
for k = 1:numel(unknowns)
  fprintf('  %-8s %12.6f\n', unknowns{k}(3:end), x(k));
end
fprintf('  %-8s %12s  (beta^i at index i)\n', objective_multiplier(3:end), '1');

% The Jacobians at the steady state with every E indicator set to 1.
[data_EQ, data_S] = rbc_JAC(data_params, data_vars, data_shocks, data_E);
fprintf('data_EQ: %dx%d with %d entries; data_S: %dx%d with %d entries\n', ...
        size(data_EQ, 1), size(data_EQ, 2), nnz(data_EQ), size(data_S, 1), size(data_S, 2), nnz(data_S));
