function [sol, info] = solve(M, params, ss, options)
% TARN.SOLVE  The first-order solution of a compiled model.
%   sol = tarn.solve(M, params, ss) linearises the model at its steady state
%   ss (tarn.steady) under rational expectations on current information and
%   solves it:
%       y(t) - sol.ss = sol.ghx*(s(t) - sol.ss(sol.state_index)) + sol.ghu*e(t)
%   with s(t)(j) = y(sol.state_index(j), t - sol.state_lag(j)) and e(t) the
%   shocks. y holds the variables sol.vars: every model variable except the
%   objective multipliers, then the ratios <mu>_ratio = mu(t)/mu(t-1), which
%   stand for the multipliers (they move when the discount factor depends
%   on the model's variables). Leads and lags of any length are allowed;
%   x[inf] is the steady-state value, a constant. Shocks count in the period
%   in which they occur: one that a first-order condition moves to t+1 has
%   mean zero at t; one moved to an earlier period (a discount-factor shock
%   in the ratio of the multipliers) is a state, and sol.vars ends with it.
%
%   Static variables and forward-looking values that feed no other equation
%   are solved apart by sparse operations; the rest goes through the
%   generalised Schur (QZ) decomposition or, when it has more than
%   options.qz_size dynamic variables, through cyclic reduction, whose
%   answer is checked (stable, small residual) before it is accepted, the QZ
%   decomposition deciding otherwise. The Blanchard-Kahn conditions are
%   checked: a root of modulus below options.qz_criterium counts as stable,
%   so a unit root (a random-walk price level) is accepted where the counts
%   then hold, and sol.stationary marks the variables that move with it.
%
%   sol.shocks, sol.sd (standard deviations), sol.Sigma_e (covariance, with
%   the model's correlations), sol.distributions, sol.shock_order (indices
%   into sol.shocks in the order of the model's declarations, in which
%   correlated shocks are orthogonalised), sol.eigenvalues (the roots by
%   modulus: all of them after QZ, the stable ones after cyclic reduction),
%   sol.method ('qz' or 'cycle_reduction'), sol.params and sol.model (the
%   model's name) describe the solution. When cyclic reduction, asked for
%   by options.method, does not solve, the QZ decomposition does, with the
%   warning tarn:solve:cycleReduction.
%
%   [sol, info] = tarn.solve(...) returns a failure in info instead of
%   raising it (sol is then []): info.code is 0 on success, 1 when ss is not
%   a steady state, 2 for a derivative that is not finite, 3 when the
%   equations do not determine the variables, 4 when there is no stable
%   solution, 5 when it is indeterminate, 6 when the rank condition fails;
%   info.id and info.message are the error's identifier and text. Errors in
%   the arguments are raised in any case: M not a model (tarn:solve:badModel),
%   params not the model's real finite parameters (tarn:solve:badParameters,
%   missingParameter, unknownParameter), ss without a real finite value for
%   every variable (tarn:solve:badSteadyState), a normal shock whose standard
%   deviation at params is not a real finite number of 0 or more
%   (tarn:solve:badShockSd), an unknown option (tarn:solve:unknownOption) or
%   a bad option value (tarn:solve:badQzCriterium, ...).
%
%   options (a struct, all fields optional):
%     qz_criterium  roots of modulus below it are stable, a number between 1
%                   and 2 (default 1 + 1e-6)
%     steady_tol    largest residual of ss accepted, relative to the largest
%                   steady-state value when that is above 1 (default 1e-6)
%     method        'auto' (default), 'qz' or 'cycle_reduction'
%     qz_size       the largest dynamic core 'auto' solves by QZ, a whole
%                   number (default 100)
%
%   Example:  sol = tarn.solve(M, params, tarn.steady(M, params, guess));
%             [sol, info] = tarn.solve(M, params, ss, struct('qz_criterium', 1 + 1e-8));
%
%   See also tarn.steady, tarn.irf, tarn.moments, tarn.simulate.
if nargin < 3
  error('tarn:solve:notEnoughArguments', 'tarn.solve: M, params and ss are required: sol = tarn.solve(M, params, ss)');
end
tarn.internal.check_model(M, 'solve');
if nargin < 4
  options = struct();
end
options = solve_options(options);
if M.lagged_expectations
  error('tarn:solve:laggedExpectations', ['tarn.solve: the model %s holds expectations E[k] with k < 0, ' ...
        'conditioned on earlier periods, which this solver does not handle; export it to Dynare ' ...
        'with tarn --dynare'], M.name);
end
tarn.internal.check_calibration(M, params, ss, 'tarn.solve');
data_params = tarn.internal.param_vector(M, params, 'tarn.solve');
S = tarn.internal.system_layout(M);
data_shocks = tarn.internal.shock_means(M, data_params);
sd = shock_sd(M, data_params);
y = steady_values(S, ss);
[sol, failure] = linear_solution(M, S, y, data_params, data_shocks, sd, options);
if isempty(failure)
  sol.params = params;
  sol.model = M.name;
  sol.stationary = stationary_variables(sol, options.qz_criterium);
  info = struct('code', 0, 'id', '', 'message', '');
elseif nargout > 1
  sol = [];
  info = failure;
else
  error(failure.id, '%s', failure.message);
end
end

function options = solve_options(options)
% The options with their defaults; an unknown field is an error, so that a
% misspelt option cannot go unnoticed.
defaults = struct('qz_criterium', 1 + 1e-6, 'steady_tol', 1e-6, 'method', 'auto', 'qz_size', 100);
options = tarn.internal.check_options(options, defaults, 'solve');
options.qz_criterium = tarn.internal.check_value(options.qz_criterium, 'solve', 'options.qz_criterium', ...
                                                 'real_scalar', 'above', 1, 'below', 2);
options.steady_tol = tarn.internal.check_value(options.steady_tol, 'solve', 'options.steady_tol', 'positive_scalar');
options.method = tarn.internal.check_value(options.method, 'solve', 'options.method', {'auto', 'qz', 'cycle_reduction'});
options.qz_size = tarn.internal.check_value(options.qz_size, 'solve', 'options.qz_size', 'nonnegative_integer');
end

function [sol, failure] = linear_solution(M, S, y, data_params, data_shocks, sd, options)
% The solution of the model linearised at y with the shocks' standard
% deviations sd, or what failed.
sol = [];
F = full(M.files.foc(data_params, tarn.internal.generated_inputs(M, S, y), data_shocks));
if ~(isreal(F) && all(abs(F) <= options.steady_tol * max(1, max(abs(y)))))
  failure = tarn.internal.solve_failure('notSteady', tarn.internal.residual_report(M, real(F), 3));
  return;
end
L = tarn.internal.linearise(M, S, y, data_params, data_shocks);
[L, names, y] = shocks_as_states(M, L, S.names, y, data_shocks);
failure = finite_derivatives(M, names, L);
if ~isempty(failure)
  return;
end
n = numel(names);

% Unknowns that occur only as x[inf] are constants, and equations without any
% dated unknown hold between steady-state values only: both leave the system.
K = numel(L.leads);
dated = reshape(any(reshape(any(L.A ~= 0, 1), n, K), 2), 1, n);
dated_rows = find(any(L.A ~= 0, 2));
keep = find(dated);
if numel(dated_rows) ~= numel(keep)
  failure = tarn.internal.solve_failure('notSquare', numel(dated_rows), numel(keep));
  return;
end
cols = repmat(keep(:), 1, K) + repmat((0:K - 1) * n, numel(keep), 1);
F = tarn.internal.first_order_form(L.A(dated_rows, cols(:)), numel(keep), L.leads);
R = tarn.internal.first_order_solution(F, L.C(dated_rows, :), options);
failure = R.failure;
if ~isempty(failure)
  return;
end
if strcmp(options.method, 'cycle_reduction') && ~strcmp(R.method, 'cycle_reduction')
  % Asked for by name, a method that did not solve is not passed over in silence.
  warning('tarn:solve:cycleReduction', ['tarn.solve: cyclic reduction found no solution of the model %s ' ...
          'that passes its checks (converged, every root below qz_criterium, a small residual); ' ...
          'the QZ decomposition solved it'], M.name);
end

sol.vars = names;
sol.ss = y;
sol.state_index = keep(F.state_variable(:))';
sol.state_lag = F.state_lag(:);
sol.state_names = cell(numel(sol.state_index), 1);
for j = 1:numel(sol.state_index)
  sol.state_names{j} = sprintf('%s(-%d)', sol.vars{sol.state_index(j)}, sol.state_lag(j));
end
sol.ghx = zeros(n, numel(sol.state_index));
sol.ghx(keep, :) = R.ghx(1:numel(keep), :);
sol.ghu = zeros(n, numel(M.shocks));
sol.ghu(keep, :) = R.ghu(1:numel(keep), :);
shocks = {M.shocks.name};
sol.shocks = shocks(:);
sol.sd = sd;
sol.Sigma_e = shock_covariance(M, sd);
distributions = {M.shocks.distribution};
sol.distributions = distributions(:);
sol.shock_order = tarn.internal.lss_shock_order(M, sol);
sol.eigenvalues = R.eigenvalues;
sol.method = R.method;
end

function y = steady_values(S, ss)
% The unknowns' values from ss.
if ~isstruct(ss) || ~isscalar(ss)
  error('tarn:solve:badSteadyState', 'tarn.solve: ss must be the struct of tarn.steady; given %s', ...
        tarn.internal.describe_value(ss));
end
[found, where] = ismember(S.names, fieldnames(ss));
if ~all(found)
  error('tarn:solve:badSteadyState', 'tarn.solve: ss has no value for %s', S.names{find(~found, 1)});
end
values = struct2cell(ss);
values = values(where);
scalar = cellfun(@(v) isnumeric(v) && isscalar(v) && isreal(v) && isfinite(v), values);
if ~all(scalar)
  bad = find(~scalar, 1);
  error('tarn:solve:badSteadyState', 'tarn.solve: ss.%s must be a real finite scalar; given %s', S.names{bad}, ...
        tarn.internal.describe_value(values{bad}));
end
y = reshape(cellfun(@double, values), [], 1);
end

function [L, names, y] = shocks_as_states(M, L, names, y, data_shocks)
% The shocks by period: those of t stay L.C; a future one has mean zero under
% the expectations of t, at first order; one of an earlier period is known
% at t, a state: an unknown of its own joins the system, equal to the shock
% in its period (one row u(t) - e(t) = 0), and stands for it at its lags.
n_s = numel(data_shocks);
n = numel(names);
n_eq = size(L.A, 1);
periods = L.shock_periods;
block = @(j) L.C_dated(:, (j - 1) * n_s + (1:n_s));
L.C = block(find(periods == 0));
past = find(periods < 0);
held = false(1, n_s);
for j = past
  held = held | any(block(j) ~= 0, 1);
end
held = find(held);
if isempty(held)
  return;
end
n_u = numel(held);
leads = min([L.leads, periods(past)]):max(L.leads);
[r, c, v] = find(L.A);
r = r(:); c = c(:); v = v(:);
col = (L.leads(floor((c - 1) / n) + 1)' - leads(1)) * (n + n_u) + mod(c - 1, n) + 1;
for j = past
  B = block(j);
  [r_j, i_j, v_j] = find(B(:, held));
  r = [r; r_j(:)];
  col = [col; (periods(j) - leads(1)) * (n + n_u) + n + i_j(:)];
  v = [v; v_j(:)];
end
r = [r; n_eq + (1:n_u)'];
col = [col; -leads(1) * (n + n_u) + n + (1:n_u)'];
v = [v; ones(n_u, 1)];
L.A = sparse(r, col, v, n_eq + n_u, (n + n_u) * numel(leads));
L.C = [L.C; -sparse(1:n_u, held, 1, n_u, n_s)];
L.leads = leads;
shocks = {M.shocks.name};
names = [names; shocks(held)'];
y = [y; data_shocks(held)];
end

function failure = finite_derivatives(M, names, L)
% A derivative that is not a finite number (a log of zero at the steady
% state) would make every root meaningless: name the first one.
failure = [];
[r, c, v] = find([L.A, L.C]);
bad = find(~isfinite(v), 1);
if isempty(bad)
  return;
end
n = numel(names);
n_dated = size(L.A, 2);
if c(bad) > n_dated
  what = sprintf('the shock %s', M.shocks(c(bad) - n_dated).name);
else
  what = [names{mod(c(bad) - 1, n) + 1} '[]'];
  lead = L.leads(floor((c(bad) - 1) / n) + 1);
  if lead ~= 0
    what = sprintf('%s%d]', what(1:end - 1), lead);
  end
end
failure = tarn.internal.solve_failure('notFinite', M.equations(r(bad)).label, what, v(bad));
end

function sd = shock_sd(M, data_params)
% The second argument of normal(mean, sd); NaN for other distributions. A
% standard deviation that is not a real finite number of 0 or more at these
% parameters (exp of a large one, sqrt of a negative one) would give
% responses and moments without meaning: it is an error naming the shock.
sd = NaN(numel(M.shocks), 1);
for k = 1:numel(M.shocks)
  if strcmp(M.shocks(k).distribution, 'normal') && numel(M.shocks(k).args) == 2
    value = tarn.internal.evaluate_arg(M.shocks(k).args{2}, data_params);
    if ~(isnumeric(value) && isscalar(value) && isreal(value) && isfinite(value) && value >= 0)
      error('tarn:solve:badShockSd', ['tarn.solve: the shock %s (line %d) has the standard deviation %s ' ...
            'at these parameters; it must be a real finite number of 0 or more'], M.shocks(k).name, ...
            M.shocks(k).line, tarn.internal.describe_value(value));
    end
    sd(k) = value;
  end
end
end

function Sigma = shock_covariance(M, sd)
% diag(sd.^2) with sd_a*sd_b*rho for every correlation the model gives.
Sigma = diag(sd .^ 2);
if ~isfield(M, 'correlations')
  return;
end
names = {M.shocks.name};
for j = 1:numel(M.correlations)
  a = find(strcmp(names, M.correlations(j).first));
  b = find(strcmp(names, M.correlations(j).second));
  Sigma(a, b) = sd(a) * sd(b) * M.correlations(j).value;
  Sigma(b, a) = Sigma(a, b);
end
end

function stationary = stationary_variables(sol, criterium)
% False for the variables that move with a unit root (a root of modulus
% within criterium - 1 of 1 in the solution): those that load on the
% invariant subspace of the unit roots of the states' transition.
n = numel(sol.vars);
stationary = true(n, 1);
unit = abs(abs(sol.eigenvalues) - 1) < criterium - 1;
if ~any(unit)
  return;
end
[A, ~, C] = tarn.internal.lss_form(sol);
[U, T] = schur(A, 'real');
moving = abs(ordeig(T)) > 2 - criterium;
[U, ~] = ordschur(U, T, moving);
loading = C * U(:, 1:sum(moving));
row_size = max(1, max(abs(C), [], 2));
stationary = all(abs(loading) <= 1e-8 * repmat(row_size, 1, size(loading, 2)), 2);
end
