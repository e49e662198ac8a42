function lss_check(M, sol, caller)
% LSS_CHECK  Stops with an error naming CALLER unless SOL is a first-order
% solution (the struct of tarn.solve) and, when the model M is given (not
% []), a solution of that model.
required = {'vars', 'ss', 'state_index', 'state_lag', 'ghx', 'ghu', 'shocks', 'sd', 'model'};
if ~isstruct(sol) || ~isscalar(sol) || ~all(isfield(sol, required))
  error('tarn:analysis:badSolution', '%s: the solution must be the struct of tarn.solve (fields %s)', ...
        caller, strjoin(required, ', '));
end
if ~(isnumeric(M) && isempty(M)) && ...
    (~isstruct(M) || ~isfield(M, 'name') || ~strcmp(M.name, sol.model))
  error('tarn:analysis:otherModel', '%s: the solution belongs to model ''%s'', not to the model given', ...
        caller, sol.model);
end
n = numel(sol.vars);
nx = numel(sol.state_index);
ne = numel(sol.shocks);
if ~isequal(size(sol.ghx), [n nx]) || ~isequal(size(sol.ghu), [n ne]) || numel(sol.ss) ~= n ...
    || numel(sol.state_lag) ~= nx || numel(sol.sd) ~= ne || any(sol.state_lag(:) < 1)
  error('tarn:analysis:badSolution', '%s: the sizes of the solution''s fields do not agree', caller);
end
if isfield(sol, 'Sigma_e') && ~isequal(size(sol.Sigma_e), [ne ne])
  error('tarn:analysis:badSolution', '%s: sol.Sigma_e must be %d-by-%d, one row and column per shock', ...
        caller, ne, ne);
end
end
