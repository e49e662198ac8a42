function lss_check(M, sol, caller)
% LSS_CHECK  Stops with an error tarn:<function>:<what> naming CALLER
% unless SOL is a first-order solution (the struct of tarn.solve) whose
% fields fit together and, when the model M is given (not []), a solution
% of that model.
fn = caller(6:end);
required = {'vars', 'ss', 'state_index', 'state_lag', 'ghx', 'ghu', 'shocks', 'sd', 'model'};
if ~isstruct(sol) || ~isscalar(sol) || ~all(isfield(sol, required))
  fail(fn, 'badSolution', sprintf('%s: the solution must be the struct of tarn.solve (fields %s); given %s', ...
       caller, strjoin(required, ', '), tarn.internal.describe_value(sol)));
end
if ~(isnumeric(M) && isempty(M))
  % What of the model the analysis reads: its name and its shocks.
  if ~(isstruct(M) && isscalar(M) && isfield(M, 'name') && ischar(M.name) && isfield(M, 'shocks') ...
       && isstruct(M.shocks) && isfield(M.shocks, 'name'))
    fail(fn, 'badModel', sprintf('%s: M must be a model, the struct of tarn.load_model or tarn.compile; given %s', ...
         caller, tarn.internal.describe_value(M)));
  end
  if ~ischar(sol.model) || ~strcmp(M.name, sol.model)
    fail(fn, 'otherModel', sprintf('%s: the solution belongs to model ''%s'', not to the model ''%s'' given', ...
         caller, char(sol.model), M.name));
  end
end
if ~(iscellstr(sol.vars) && iscellstr(sol.shocks) && ischar(sol.model))
  fail(fn, 'badSolution', sprintf('%s: sol.vars and sol.shocks must be cell arrays of names, sol.model a name', caller));
end
n = numel(sol.vars);
nx = numel(sol.state_index);
ne = numel(sol.shocks);
if ~isequal(size(sol.ghx), [n nx]) || ~isequal(size(sol.ghu), [n ne]) || numel(sol.ss) ~= n ...
    || numel(sol.state_lag) ~= nx || numel(sol.sd) ~= ne
  fail(fn, 'badSolution', sprintf('%s: the sizes of the solution''s fields do not agree', caller));
end
if ~(real_finite(sol.ghx) && real_finite(sol.ghu) && real_finite(sol.ss))
  fail(fn, 'badSolution', sprintf('%s: sol.ghx, sol.ghu and sol.ss must be real and finite', caller));
end
if ~(whole(sol.state_index, 1, n) && whole(sol.state_lag, 1, Inf))
  fail(fn, 'badSolution', sprintf(['%s: sol.state_index must index sol.vars and sol.state_lag hold ' ...
       'lags of 1 or more'], caller));
end
if isfield(sol, 'Sigma_e') && ~(isnumeric(sol.Sigma_e) && isequal(size(sol.Sigma_e), [ne ne]))
  fail(fn, 'badSolution', sprintf('%s: sol.Sigma_e must be %d-by-%d, one row and column per shock', caller, ne, ne));
end
end

function yes = real_finite(x)
yes = isnumeric(x) && isreal(x) && all(isfinite(x(:)));
end

function yes = whole(x, low, high)
yes = real_finite(x) && all(x(:) >= low & x(:) <= high & x(:) == round(x(:)));
end

function fail(fn, what, message)
error(sprintf('tarn:%s:%s', fn, what), '%s', message);
end
