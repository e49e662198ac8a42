function [p, info] = perfect_foresight(M, params, T, varargin)
% TARN.PERFECT_FORESIGHT  The exact nonlinear path under perfect foresight.
%   p = tarn.perfect_foresight(M, params, T) solves the model M (tarn.compile
%   or tarn.load_model) at the parameters params over the periods 1..T, with
%   every future shock known: the economy starts in period 0 at an initial
%   state and is at a terminal steady state from period T+1 on. p has one
%   T-by-1 field per entry of the steady state (every variable except the
%   objective multipliers, then their ratios <mu>_ratio = mu(t)/mu(t-1), as
%   in tarn.steady and tarn.solve): the levels in periods 1..T.
%   Options (name-value pairs):
%     'shocks', s      a struct with a column per shock (by name) of its
%                      values in periods 1, 2, ... (at most T; later periods
%                      and shocks not given are 0), as deviations from the
%                      shock's mean
%     'initial', x0    the state before period 1, and 'terminal', xT, the
%                      state after period T: each a struct of values by
%                      variable name (variables not given are at the
%                      model's steady state), or a struct of parameters, for
%                      the steady state at those parameters (a permanent
%                      change: start at the steady state of the old
%                      parameters, params the new ones). Default: the
%                      model's steady state at params.
%     'guess', g       start values for tarn.steady (see there) where a
%                      steady state is computed
%     'tol', t         the largest residual accepted (default 1e-10)
%     'max_iter', k    the most Newton iterations (default 50)
%   x[inf] in the model stands for the terminal steady state.
%   [p, info] = tarn.perfect_foresight(...) also gives info.initial and
%   info.terminal (the end points, structs like tarn.steady's),
%   info.iterations and info.residual (the largest residual).
%
%   The stacked equations of all periods are solved by Newton's method with
%   a backtracking line search: the generated Jacobian is evaluated at every
%   period's values, stacked into one sparse block-banded matrix and solved
%   by a sparse LU factorisation, so a Newton step costs time linear in T.
%   Without convergence an error names the periods and equations with the
%   largest residuals.
%
%   Example:  p = tarn.perfect_foresight(M, params, 200, 'shocks', struct('eps', 0.1));
%             plot(p.c)
%
%   See also tarn.steady, tarn.solve, tarn.simulate.
caller = 'tarn.perfect_foresight';
if ~(isnumeric(T) && isscalar(T) && T >= 1 && T == floor(T))
  error('tarn:perfect_foresight:badLength', '%s: the number of periods must be a positive integer', caller);
end
options = tarn.internal.lss_options(varargin, struct('shocks', struct(), 'initial', [], ...
    'terminal', [], 'guess', struct(), 'tol', 1e-10, 'max_iter', 50), caller);
data_params = tarn.internal.param_vector(M, params, caller);
S = tarn.internal.system_layout(M);
[initial, terminal] = end_points(M, S, params, options, caller);
P = path_problem(M, S, data_params, T, initial, terminal, options.shocks, caller);

Y = repmat(terminal(P.unknowns), 1, T);
[F, J] = stacked(P, Y, P.dated);
if ~valid(F)
  error('tarn:perfect_foresight:badStart', ['%s: the equations cannot be evaluated on the starting path ' ...
        '(the terminal steady state in every period): %s'], caller, residual_report(M, P, F));
end
iterations = 0;
while max(abs(F)) > options.tol && iterations < options.max_iter
  iterations = iterations + 1;
  if isempty(J)
    [~, J] = stacked(P, Y, true);
  end
  step = reshape(-(J \ F), size(Y));
  [Y, F, J, accepted] = line_search(P, Y, F, step);
  if ~accepted
    break;
  end
end
if ~(max(abs(F)) <= options.tol)
  error('tarn:perfect_foresight:noConvergence', ...
        '%s: no convergence after %d Newton iterations (largest residual %.3g); the largest residuals: %s', ...
        caller, iterations, max(abs(F)), residual_report(M, P, F));
end
paths = repmat(terminal, 1, T);
paths(P.unknowns, :) = Y;
p = cell2struct(num2cell(paths', 1), S.names(:)', 2);
info.initial = cell2struct(num2cell(initial), S.names, 1);
info.terminal = cell2struct(num2cell(terminal), S.names, 1);
info.iterations = iterations;
info.residual = max(abs(F));
end

function [initial, terminal] = end_points(M, S, params, options, caller)
% The values of the unknowns before period 1 and after period T. The
% model's steady state is computed only when one of them needs it; another
% steady state starts from it unless a guess is given.
model_ss = [];
if needs_model_ss(M, S, options.initial) || needs_model_ss(M, S, options.terminal)
  model_ss = cell2mat(struct2cell(tarn.steady(M, params, options.guess)));
end
initial = end_point(M, S, options.initial, options.guess, model_ss, 'initial', caller);
terminal = end_point(M, S, options.terminal, options.guess, model_ss, 'terminal', caller);
end

function yes = needs_model_ss(M, S, given)
yes = isempty(given) || (isstruct(given) && ~is_parameter_struct(M, given) && numel(fieldnames(given)) < numel(S.names));
end

function y = end_point(M, S, given, guess, model_ss, which, caller)
if isempty(given)
  y = model_ss;
  return;
end
if ~isstruct(given) || ~isscalar(given)
  error('tarn:perfect_foresight:badEndPoint', '%s: the %s state must be a struct of values or of parameters', ...
        caller, which);
end
if is_parameter_struct(M, given)
  if isempty(fieldnames(guess)) && ~isempty(model_ss)
    guess = cell2struct(num2cell(model_ss), S.names, 1);
  end
  y = cell2mat(struct2cell(tarn.steady(M, given, guess)));
  return;
end
names = fieldnames(given);
unknown = names(~ismember(names, S.names));
if ~isempty(unknown)
  error('tarn:perfect_foresight:badEndPoint', ['%s: the %s state names %s, neither a variable of the ' ...
        'steady state nor (with all others) a parameter'], caller, which, strjoin(unknown(:)', ', '));
end
y = model_ss;
if isempty(y)
  y = zeros(numel(S.names), 1);
end
for i = 1:numel(names)
  value = given.(names{i});
  if ~(isnumeric(value) && isscalar(value) && isreal(value) && isfinite(value))
    error('tarn:perfect_foresight:badEndPoint', '%s: the %s value of %s must be a real finite scalar', ...
          caller, which, names{i});
  end
  y(strcmp(S.names, names{i})) = value;
end
end

function yes = is_parameter_struct(M, given)
% A struct whose every field is a parameter (of M.params, or of the
% parameters block when the model has one).
names = M.params(:);
if isfield(M, 'parameters') && ~isempty(M.parameters)
  names = [names; {M.parameters.name}'];
end
yes = isstruct(given) && isscalar(given) && ~isempty(fieldnames(given)) && all(ismember(fieldnames(given), names));
end

function P = path_problem(M, S, data_params, T, initial, terminal, shocks, caller)
% What the stacked equations need: the generated functions' columns mapped
% to the unknowns, the periods before and after the path, the shocks of
% every period, and which equations and unknowns enter the stacked system.
P.M = M;
P.T = T;
P.data_params = data_params;
index = M.files.column_index(:);
P.position = S.position(M.files.column_variable(:));
P.ratio = S.is_ratio(P.position);
P.finite = ~isinf(index);
if any(P.ratio & ~P.finite)
  error('tarn:unsupported', '%s: an objective multiplier at [inf] has no normalised value', caller);
end
P.index = index;
P.lag = max([0; -index(P.finite)]);
P.lead = max([0; index(P.finite)]);
P.initial = initial;
P.terminal = terminal;
P.n = numel(S.names);
P.n_v = numel(index);

% The shocks of periods 1-lag-... through T+...: the means outside 1..T.
means = tarn.internal.shock_means(M, data_params);
P.dated = ~isempty(M.files.dated) && isfield(M, 'shock_periods');
if P.dated
  P.shock_periods = M.shock_periods(:)';
else
  P.shock_periods = 0;
end
P.shock_offset = max([0, -P.shock_periods]);
width = T + P.shock_offset + max([0, P.shock_periods]);
P.shocks = repmat(means(:), 1, width);
given = fieldnames(shocks);
names = {M.shocks.name};
for i = 1:numel(given)
  k = find(strcmp(names, given{i}));
  values = shocks.(given{i});
  if isempty(k)
    error('tarn:perfect_foresight:unknownShock', '%s: unknown shock ''%s''; the model''s shocks are: %s', ...
          caller, given{i}, strjoin(names, ', '));
  end
  if ~(isnumeric(values) && isreal(values) && isvector(values) && numel(values) <= T && all(isfinite(values)))
    error('tarn:perfect_foresight:badShocks', '%s: the path of shock %s must be a real finite vector of at most T = %d values', ...
          caller, given{i}, T);
  end
  columns = P.shock_offset + (1:numel(values));
  P.shocks(k, columns) = P.shocks(k, columns) + values(:)';
end

% Equations that hold no dated unknown hold between steady-state values
% only, and unknowns that occur only as x[inf] are constants: both stay out
% of the stacked system, as in tarn.solve.
J = M.files.jac(data_params, tarn.internal.generated_inputs(M, S, terminal), means, ones(M.files.n_E, 1));
[eq_rows, cols] = find(J(:, find(P.finite)));
finite_cols = find(P.finite);
dated = false(P.n, 1);
dated(P.position(finite_cols(cols))) = true;
P.unknowns = find(dated);
P.rows = unique(eq_rows(:));
if numel(P.rows) ~= numel(P.unknowns)
  error('tarn:perfect_foresight:notSquare', '%s: %d dated equations for %d dated unknowns', ...
        caller, numel(P.rows), numel(P.unknowns));
end
P.unknown_slot = zeros(P.n, 1);
P.unknown_slot(P.unknowns) = 1:numel(P.unknowns);
P.row_slot = zeros(numel(M.equations), 1);
P.row_slot(P.rows) = 1:numel(P.rows);
end

function [F, J] = stacked(P, Y, with_jacobian)
% The stacked residuals F (equation by period) or, with_jacobian, their
% sparse Jacobian J with respect to Y (unknown by period), from the
% generated functions evaluated period by period: the dated equations,
% which give both at once (with_jacobian: F and J), when the model has
% them; else _FOC.m for F or _JAC.m for J (with_jacobian: J alone, F is
% zeros). J is [] without with_jacobian.
full_path = repmat(P.terminal, 1, P.lag + P.T + P.lead);
full_path(:, 1:P.lag) = repmat(P.initial, 1, P.lag);
full_path(P.unknowns, P.lag + (1:P.T)) = Y;
inputs = period_inputs(P, full_path);
files = P.M.files;
data_params = P.data_params;
columns = P.shock_offset + P.shock_periods;
F = zeros(numel(P.rows), P.T);
J = [];
if ~with_jacobian
  for t = 1:P.T
    if P.dated
      residuals = files.dated(data_params, inputs(:, t), P.shocks(:, columns + t));
    else
      residuals = files.foc(data_params, inputs(:, t), P.shocks(:, columns + t));
    end
    F(:, t) = residuals(P.rows);
  end
  F = F(:);
  return;
end
E = ones(files.n_E, 1);
variables = 1:P.n_v;
[r, c, v] = deal(cell(P.T, 1));
for t = 1:P.T
  shocks = P.shocks(:, columns + t);
  if P.dated
    [residuals, Jt] = files.dated(data_params, inputs(:, t), shocks);
    F(:, t) = residuals(P.rows);
  else
    Jt = files.jac(data_params, inputs(:, t), shocks, E);
    Jt = Jt(:, variables);
  end
  [r{t}, c{t}, v{t}] = find(Jt);
end
F = F(:);
counts = cellfun(@numel, r);
entries = [cell2mat(cellfun(@(x) x(:), r, 'UniformOutput', false)), ...
           cell2mat(cellfun(@(x) x(:), c, 'UniformOutput', false)), ...
           cell2mat(cellfun(@(x) x(:), v, 'UniformOutput', false)), repelem((1:P.T)', counts)];
J = assemble(P, entries, full_path, inputs);
end

function inputs = period_inputs(P, full_path)
% Column t: the variable vector of the generated functions in period t.
% An objective multiplier at index k is mu(t+k)/mu(t), the product of its
% ratios over the periods between t and t+k.
inputs = zeros(P.n_v, P.T);
now = P.lag + (1:P.T);
for c = 1:P.n_v
  values = full_path(P.position(c), :);
  k = P.index(c);
  if ~P.finite(c)
    inputs(c, :) = P.terminal(P.position(c));
  elseif ~P.ratio(c)
    inputs(c, :) = values(now + k);
  elseif k >= 0
    product = ones(1, P.T);
    for m = 1:k
      product = product .* values(now + m);
    end
    inputs(c, :) = product;
  else
    product = ones(1, P.T);
    for m = k + 1:0
      product = product .* values(now + m);
    end
    inputs(c, :) = 1 ./ product;
  end
end
end

function J = assemble(P, entries, full_path, inputs)
% The stacked Jacobian from the per-period entries [row, column, value, t]
% of the generated Jacobian. A column of a plain unknown at index k goes to
% that unknown in period t+k. A column of an objective multiplier at index
% k holds mu(t+k)/mu(t), the product of the ratios g(s) of the periods
% s = t+1..t+k (k > 0) or s = t+k+1..t (k < 0): by the chain rule its
% entry spreads over them as sign(k)*value*(mu(t+k)/mu(t))/g(s).
keep = P.row_slot(entries(:, 1)) > 0 & P.finite(entries(:, 2));
entries = entries(keep, :);
r = entries(:, 1); c = entries(:, 2); v = entries(:, 3); t = entries(:, 4);
k = P.index(c);
u = P.position(c);
ratio = P.ratio(c);
plain = ~ratio;
row_t = t(plain); row = r(plain); unknown = u(plain); period = t(plain) + k(plain); value = v(plain);
e = find(ratio & k ~= 0);
if ~isempty(e)
  count = abs(k(e));
  first = t(e) + 1 + min(k(e), 0);
  within = (1:sum(count))' - repelem(cumsum(count) - count, count);
  spread = repelem(first, count) + within - 1;
  spread_unknown = repelem(u(e), count);
  g = full_path(sub2ind(size(full_path), spread_unknown, spread + P.lag));
  product = inputs(sub2ind(size(inputs), c(e), t(e)));
  row_t = [row_t; repelem(t(e), count)];
  row = [row; repelem(r(e), count)];
  unknown = [unknown; spread_unknown];
  period = [period; spread];
  value = [value; repelem(sign(k(e)) .* v(e) .* product, count) ./ g];
end
inside = period >= 1 & period <= P.T & P.unknown_slot(unknown) > 0;
m = numel(P.rows);
nu = numel(P.unknowns);
J = sparse((row_t(inside) - 1) * m + P.row_slot(row(inside)), ...
           (period(inside) - 1) * nu + P.unknown_slot(unknown(inside)), value(inside), m * P.T, nu * P.T);
end

function [Y, F, J, accepted] = line_search(P, Y, F, step)
% The Newton step, halved until the residuals' norm falls. The dated
% equations give the Jacobian at the new path with its residuals; else it
% is left for the next iteration to compute ([]), if there is one.
norm0 = norm(F);
lambda = 1;
J = [];
for attempt = 1:30
  candidate = Y + lambda * step;
  if P.dated && attempt == 1
    [Fc, Jc] = stacked(P, candidate, true);
  else
    Fc = stacked(P, candidate, false);
    Jc = [];
  end
  if valid(Fc) && norm(Fc) < (1 - 1e-4 * lambda) * norm0
    Y = candidate;
    F = Fc;
    J = Jc;
    accepted = true;
    return;
  end
  lambda = lambda / 2;
end
accepted = false;
end

function yes = valid(F)
% Residuals that can be had: finite and real (a negative number to a
% fractional power is complex).
yes = isreal(F) && all(isfinite(F));
end

function text = residual_report(M, P, F)
% The periods and labels of the three largest residuals (those that are
% not finite or not real first).
m = numel(P.rows);
magnitude = abs(F);
magnitude(~isfinite(F) | imag(F) ~= 0) = Inf;
[~, order] = sort(magnitude, 'descend');
order = order(1:min(3, numel(order)));
parts = cell(1, numel(order));
for i = 1:numel(order)
  period = floor((order(i) - 1) / m) + 1;
  row = P.rows(order(i) - (period - 1) * m);
  parts{i} = sprintf('period %d, ''%s'' %s', period, M.equations(row).label, num2str(F(order(i)), 3));
end
text = strjoin(parts, '; ');
end
