function sol = solve(M, params, ss)
% TARN.SOLVE  The first-order solution of a compiled model.
%   sol = tarn.solve(M, params, ss) linearises the model at its steady state
%   ss (tarn.steady) under rational expectations on current information and
%   solves it by the generalised Schur (QZ) decomposition:
%       y(t) - sol.ss = sol.ghx*(s(t) - sol.ss(sol.state_index)) + sol.ghu*e(t)
%   with s(t)(j) = y(sol.state_index(j), t - sol.state_lag(j)) and e(t) the
%   shocks. y holds the variables sol.vars: every model variable except the
%   objective multipliers, then the ratios <mu>_ratio = mu(t)/mu(t-1), which
%   stand for the multipliers (they move when the discount factor depends
%   on the model's variables). Leads and lags of any length are allowed;
%   x[inf] is the steady-state value, a constant. The Blanchard-Kahn
%   conditions are checked: an error says what failed.
%
%   Example:  sol = tarn.solve(M, params, tarn.steady(M, params, guess));
if M.lagged_expectations
  error('tarn:solve:laggedExpectations', ['tarn.solve: the model %s holds expectations E[k] with k < 0, ' ...
        'conditioned on earlier periods, which this solver does not handle; export it to Dynare ' ...
        'with tarn --dynare'], M.name);
end
tarn.internal.check_calibration(M, params, ss, 'tarn.solve');
data_params = tarn.internal.param_vector(M, params, 'tarn.solve');
S = tarn.internal.system_layout(M);
data_shocks = tarn.internal.shock_means(M, data_params);
y = steady_values(M, S, ss, data_params, data_shocks);
L = tarn.internal.linearise(M, S, y, data_params, data_shocks);
n = numel(S.names);

% Unknowns that occur only as x[inf] are constants, and equations without any
% dated unknown hold between steady-state values only: both leave the system.
K = numel(L.leads);
dated = reshape(any(reshape(any(L.A ~= 0, 1), n, K), 2), 1, n);
dated_rows = find(any(L.A ~= 0, 2));
keep = find(dated);
if numel(dated_rows) ~= numel(keep)
  error('tarn:solve:notSquare', 'tarn.solve: %d dated equations for %d dated variables', numel(dated_rows), numel(keep));
end
cols = repmat(keep(:), 1, K) + repmat((0:K - 1) * n, numel(keep), 1);
F = tarn.internal.first_order_form(L.A(dated_rows, cols(:)), numel(keep), L.leads);
[ghx, ghu, eigenvalues] = tarn.internal.klein(F, L.C(dated_rows, :));

sol.vars = S.names;
sol.ss = y;
sol.state_index = keep(F.state_variable(:))';
sol.state_lag = F.state_lag(:);
sol.state_names = cell(numel(sol.state_index), 1);
for j = 1:numel(sol.state_index)
  sol.state_names{j} = sprintf('%s(-%d)', sol.vars{sol.state_index(j)}, sol.state_lag(j));
end
sol.ghx = zeros(n, numel(sol.state_index));
sol.ghx(keep, :) = ghx(1:numel(keep), :);
sol.ghu = zeros(n, numel(M.shocks));
sol.ghu(keep, :) = ghu(1:numel(keep), :);
shocks = {M.shocks.name};
sol.shocks = shocks(:);
sol.sd = shock_sd(M, data_params);
sol.params = params;
sol.eigenvalues = eigenvalues;
sol.model = M.name;
end

function y = steady_values(M, S, ss, data_params, data_shocks)
% The unknowns' values from ss; they must solve the steady-state equations.
if ~isstruct(ss) || ~isscalar(ss)
  error('tarn:solve:badSteadyState', 'tarn.solve: ss must be the struct of tarn.steady');
end
[found, where] = ismember(S.names, fieldnames(ss));
if ~all(found)
  error('tarn:solve:badSteadyState', 'tarn.solve: ss has no value for %s', S.names{find(~found, 1)});
end
values = struct2cell(ss);
values = values(where);
if ~all(cellfun(@(v) isnumeric(v) && isscalar(v) && isreal(v), values))
  error('tarn:solve:badSteadyState', 'tarn.solve: the values of ss must be real scalars');
end
y = reshape(cell2mat(values), [], 1);
F = full(M.files.foc(data_params, tarn.internal.generated_inputs(M, S, y), data_shocks));
if ~(isreal(F) && all(abs(F) <= 1e-6 * max(1, max(abs(y)))))
  error('tarn:solve:badSteadyState', ['tarn.solve: ss is not a steady state of the model at these ' ...
        'parameters (largest residuals: %s)'], tarn.internal.residual_report(M, real(F), 3));
end
end

function sd = shock_sd(M, data_params)
% The second argument of normal(mean, sd); NaN for other distributions.
sd = NaN(numel(M.shocks), 1);
for k = 1:numel(M.shocks)
  if strcmp(M.shocks(k).distribution, 'normal') && numel(M.shocks(k).args) == 2
    sd(k) = tarn.internal.evaluate_arg(M.shocks(k).args{2}, data_params);
  end
end
end
