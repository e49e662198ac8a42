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
%   T is a whole number from 1 to 1e6 (tarn:perfect_foresight:badLength);
%   another option name is an error (tarn:perfect_foresight:unknownOption),
%   as is a bad value (tarn:perfect_foresight:badTol, ...).
%   x[inf] in the model stands for the terminal steady state.
%   [p, info] = tarn.perfect_foresight(...) also gives info.initial and
%   info.terminal (the end points, structs like tarn.steady's),
%   info.iterations and info.residual (the largest residual).
%
%   The stacked equations of all periods are solved by Newton's method with
%   a backtracking line search: the generated equations and their Jacobian
%   are evaluated at the values of all periods in one call (<out>_PATH.m),
%   stacked into one sparse block-banded matrix and solved by a sparse LU
%   factorisation, so a Newton step costs time linear in T.
%   Without convergence an error names the periods and equations with the
%   largest residuals.
%
%   Example:  p = tarn.perfect_foresight(M, params, 200, 'shocks', struct('eps', 0.1));
%             plot(p.c)
%
%   See also tarn.steady, tarn.solve, tarn.simulate.
caller = 'tarn.perfect_foresight';
if nargin < 3
  error('tarn:perfect_foresight:notEnoughArguments', ['%s: M, params and T are required: ' ...
        'p = tarn.perfect_foresight(M, params, T, ...)'], caller);
end
tarn.internal.check_model(M, caller);
% Beyond a million periods the stacked system would not fit in memory.
T = tarn.internal.check_value(T, caller, 'T, the number of periods,', 'positive_integer', 'max', 1e6, ...
                              'id', 'badLength');
options = tarn.internal.check_options(varargin, struct('shocks', struct(), 'initial', [], ...
    'terminal', [], 'guess', struct(), 'tol', 1e-10, 'max_iter', 50), caller);
options.shocks = tarn.internal.check_value(options.shocks, caller, 'the option shocks', 'struct', 'id', 'badShocks');
options.guess = tarn.internal.check_value(options.guess, caller, 'the option guess', 'struct', 'id', 'badGuess');
options.tol = tarn.internal.check_value(options.tol, caller, 'the option tol', 'positive_scalar', 'id', 'badTol');
options.max_iter = tarn.internal.check_value(options.max_iter, caller, 'the option max_iter', ...
                                             'nonnegative_integer', 'id', 'badMaxIter');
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

% The shocks of the periods that periods 1..T reach: the means outside 1..T.
means = tarn.internal.shock_means(M, data_params);
P.dated = ~isempty(M.files.dated) && isfield(M, 'shock_periods');
P.by_path = P.dated && ~isempty(M.files.path);
shock_periods = 0;
if P.dated
  shock_periods = M.shock_periods(:)';
end
offset = max([0, -shock_periods]);
width = T + offset + max([0, shock_periods]);
shock_path = repmat(means(:), 1, width);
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
  columns = offset + (1:numel(values));
  shock_path(k, columns) = shock_path(k, columns) + values(:)';
end
% The shocks of period t at t + shock_periods(j): period_shocks(:, j, t).
at = bsxfun(@plus, offset + shock_periods(:), 1:T);
P.period_shocks = reshape(shock_path(:, at(:)), numel(means), numel(shock_periods), T);

% Equations that hold no dated unknown hold between steady-state values
% only, and unknowns that occur only as x[inf] are constants: both stay out
% of the stacked system, as in tarn.solve.
J = M.files.jac(data_params, tarn.internal.generated_inputs(M, S, terminal), means, ones(M.files.n_E, 1));
[eq_rows, cols] = find(J(:, find(P.finite)));
finite_cols = find(P.finite);
dated = false(P.n, 1);
dated(P.position(finite_cols(cols))) = true;
P.unknowns = find(dated);
P.equations = unique(eq_rows(:));
if numel(P.equations) ~= numel(P.unknowns)
  error('tarn:perfect_foresight:notSquare', '%s: %d dated equations for %d dated unknowns', ...
        caller, numel(P.equations), numel(P.unknowns));
end
P.unknown_slot = zeros(P.n, 1);
P.unknown_slot(P.unknowns) = 1:numel(P.unknowns);
P.row_slot = zeros(numel(M.equations), 1);
P.row_slot(P.equations) = 1:numel(P.equations);
end

function [F, J] = stacked(P, Y, with_jacobian)
% The stacked residuals F (equation by period) or, with_jacobian, their
% sparse Jacobian J with respect to Y (unknown by period): with F when the
% model has dated equations, which give both at once, else alone (F is
% zeros). J is [] without with_jacobian.
full_path = repmat(P.terminal, 1, P.lag + P.T + P.lead);
full_path(:, 1:P.lag) = repmat(P.initial, 1, P.lag);
full_path(P.unknowns, P.lag + (1:P.T)) = Y;
inputs = period_inputs(P, full_path);
J = [];
if with_jacobian
  [residuals, entries] = evaluate(P, inputs, true);
  J = assemble(P, entries, full_path, inputs);
else
  residuals = evaluate(P, inputs, false);
end
F = reshape(residuals(P.equations, :), [], 1);
end

function [residuals, entries] = evaluate(P, inputs, with_jacobian)
% The generated equations at every period's inputs: the residuals (equation
% by period) and, with_jacobian, the Jacobian's entries [row, column, value,
% period]. The path file evaluates all periods in one call. A model compiled
% without it is evaluated period by period: by the dated equations, else by
% _FOC.m for the residuals or _JAC.m for the Jacobian (the residuals zeros).
files = P.M.files;
data_params = P.data_params;
entries = [];
if P.by_path
  if ~with_jacobian
    residuals = files.path(data_params, inputs, P.period_shocks);
    return;
  end
  [residuals, r, c, v] = files.path(data_params, inputs, P.period_shocks);
  entries = [repmat([r, c], P.T, 1), v(:), repeated((1:P.T)', numel(r))];
  return;
end
residuals = zeros(numel(P.M.equations), P.T);
E = ones(files.n_E, 1);
[r, c, v] = deal(cell(P.T, 1));
for t = 1:P.T
  shocks = P.period_shocks(:, :, t);
  if ~with_jacobian
    if P.dated
      residuals(:, t) = files.dated(data_params, inputs(:, t), shocks);
    else
      residuals(:, t) = files.foc(data_params, inputs(:, t), shocks);
    end
    continue;
  end
  if P.dated
    [residuals(:, t), Jt] = files.dated(data_params, inputs(:, t), shocks);
  else
    Jt = files.jac(data_params, inputs(:, t), shocks, E);
    Jt = Jt(:, 1:P.n_v);
  end
  [r{t}, c{t}, v{t}] = find(Jt);
end
if with_jacobian
  counts = cellfun(@numel, r);
  column = @(x) cell2mat(cellfun(@(y) y(:), x, 'UniformOutput', false));
  entries = [column(r), column(c), column(v), repeated((1:P.T)', counts)];
end
end

function inputs = period_inputs(P, full_path)
% Column t: the variable vector of the generated functions in period t.
% An objective multiplier at index k is mu(t+k)/mu(t), the product of its
% ratios over the periods between t and t+k.
inputs = zeros(P.n_v, P.T);
now = P.lag + (1:P.T);
plain = find(P.finite & ~P.ratio);
at = sub2ind(size(full_path), repmat(P.position(plain), 1, P.T), bsxfun(@plus, P.index(plain), now));
inputs(plain, :) = full_path(at);
constant = find(~P.finite);
inputs(constant, :) = repmat(P.terminal(P.position(constant)), 1, P.T);
for c = find(P.finite & P.ratio)'
  values = full_path(P.position(c), :);
  k = P.index(c);
  product = ones(1, P.T);
  for m = min(k, 0) + 1:max(k, 0)
    product = product .* values(now + m);
  end
  if k < 0
    product = 1 ./ product;
  end
  inputs(c, :) = product;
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
  within = (1:sum(count))' - repeated(cumsum(count) - count, count);
  spread = repeated(first, count) + within - 1;
  spread_unknown = repeated(u(e), count);
  g = full_path(sub2ind(size(full_path), spread_unknown, spread + P.lag));
  product = inputs(sub2ind(size(inputs), c(e), t(e)));
  row_t = [row_t; repeated(t(e), count)];
  row = [row; repeated(r(e), count)];
  unknown = [unknown; spread_unknown];
  period = [period; spread];
  value = [value; repeated(sign(k(e)) .* v(e) .* product, count) ./ g];
end
inside = period >= 1 & period <= P.T & P.unknown_slot(unknown) > 0;
m = numel(P.equations);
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
m = numel(P.equations);
magnitude = abs(F);
magnitude(~isfinite(F) | imag(F) ~= 0) = Inf;
[~, order] = sort(magnitude, 'descend');
order = order(1:min(3, numel(order)));
parts = cell(1, numel(order));
for i = 1:numel(order)
  period = floor((order(i) - 1) / m) + 1;
  row = P.equations(order(i) - (period - 1) * m);
  parts{i} = sprintf('period %d, ''%s'' %s', period, M.equations(row).label, num2str(F(order(i)), 3));
end
text = strjoin(parts, '; ');
end

function y = repeated(x, counts)
% repelem(x, counts) as a column, also when x has one element (one period,
% one entry), which repelem repeats along a row.
y = reshape(repelem(x, counts), [], 1);
end
