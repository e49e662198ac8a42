% RBC_HOST  Steady state and Jacobians of the RBC example, computed from the
% three files that tarn generates; this script compiles nothing itself.
%
%   tarn examples/rbc.tarn rbc     (writes rbc_FOC.m, rbc_JAC.m, rbc_INFO.m)
%   octave rbc_host.m              (in the directory of those files)
%
% data_vars holds one entry per variable and time index. In a stationary
% state every variable has the same value at each of its time indices, except
% the multiplier of the recursive objective U[] = u + beta*E[](U[1]): its
% first-order condition makes it scale as beta^i at index i. It is normalised
% to 1 at index 0, and fsolve solves for the rest. Set `guess` (one value per
% entry of `unknowns`, printed below) before running the script to start
% from another point.

param_values = struct('alpha', 0.36, 'beta', 0.99, 'delta', 0.025, 'theta', 1.8, 'rho', 0.95, 'sigma', 0.01);
objective_multiplier = 'v_lam_U';

[p_INFO, v_INFO, s_INFO, E_INFO] = rbc_INFO();
data_params = cellfun(@(p) param_values.(p(3:end)), p_INFO)';
data_shocks = zeros(numel(s_INFO), 1);  % the shocks at their means
beta = param_values.beta;

% One unknown per variable name; `place(k)` is the unknown of data_vars(k),
% `scale(k)` its factor.
var_names = cellfun(@(v) v{1}, v_INFO, 'UniformOutput', false);
var_index = cellfun(@(v) v{2}, v_INFO);
unknowns = setdiff(unique(var_names), {objective_multiplier});
[is_unknown, place] = ismember(var_names, unknowns);
multiplier = strcmp(var_names, objective_multiplier);
fixed = zeros(numel(v_INFO), 1);
fixed(multiplier) = beta .^ var_index(multiplier);
expand = @(x) fixed + is_unknown(:) .* [0; x(:)](place(:) + 1);

residuals = @(x) rbc_FOC(data_params, expand(x), data_shocks);
if ~exist('guess', 'var')
  % Rough starting values; hours worked must start inside (0, 1).
  start = struct('v_U', -80, 'v_c', 1, 'v_k', 10, 'v_lam', 1, 'v_n', 0.3, 'v_y', 1, 'v_z', 1);
  guess = cellfun(@(u) start.(u), unknowns);
end
[x, fval, info] = fsolve(residuals, guess(:), optimset('TolFun', 1e-12, 'TolX', 1e-12, 'MaxIter', 1000, 'MaxFunEvals', 20000));
if info <= 0 || max(abs(fval)) > 1e-8
  error('rbc_host: fsolve found no steady state (info %d, largest residual %.1e)', info, max(abs(fval)));
end
data_vars = expand(x);

printf('steady state (largest residual %.1e):\n', max(abs(fval)));
for k = 1:numel(unknowns)
  printf('  %-8s %12.6f\n', unknowns{k}(3:end), x(k));
end
printf('  %-8s %12s  (beta^i at index i)\n', objective_multiplier(3:end), '1');

% The Jacobians at the steady state with every E indicator set to 1.
data_E = ones(numel(E_INFO), 1);
[data_EQ, data_S] = rbc_JAC(data_params, data_vars, data_shocks, data_E);
printf('data_EQ: %dx%d with %d entries; data_S: %dx%d with %d entries\n', ...
       rows(data_EQ), columns(data_EQ), nnz(data_EQ), rows(data_S), columns(data_S), nnz(data_S));
