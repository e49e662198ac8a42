function [r, info] = irf(varargin)
% TARN.IRF  Impulse responses of a first-order solution.
%   r = tarn.irf(sol, shock, T) and r = tarn.irf(M, sol, shock, T) give one
%   T-by-1 field per entry of sol.vars: the variable's deviation from the
%   steady state in periods 1..T after a shock of one standard deviation in
%   period 1 (the second argument of the shock's normal(mean, sd)). sol is
%   the solution (tarn.solve); M, the model, is optional and checked against
%   sol; shock is the shock's name; T the number of periods (default 40).
%   With correlated shocks (sol.Sigma_e with covariances) the shock is the
%   orthogonalised one of Dynare's responses: column k of the lower Cholesky
%   factor of Sigma_e in the shocks' order of declaration in the model file,
%   so it also moves the shocks declared after it. That order comes from M
%   (M.shocks(k).declared) or, without M, from sol.shock_order.
%   r = tarn.irf(..., 'units', U) reports the deviations in U: 'level'
%   (default), 'percent' (100*deviation/steady state) or 'log' (the
%   deviation of the logarithm). A variable whose steady state is zero or
%   negative has no such deviation: it stays in levels, and info says so.
%   [r, info] = tarn.irf(...) also describes the responses, for
%   tarn.plot_irf: info.shock, info.units (as asked), info.vars,
%   info.unit (each variable's unit), info.in_levels (true where a variable
%   stays in levels) and info.impulse (the shocks' values in period 1).
%
%   Example:  [r, info] = tarn.irf(sol, 'eps', 40, 'units', 'percent');
%             tarn.plot_irf(r, info, {'y', 'c', 'k'})
%
%   See also tarn.solve, tarn.plot_irf, tarn.moments, tarn.simulate.
caller = 'tarn.irf';
[M, sol, rest] = tarn.internal.lss_arguments(varargin, caller);
if isempty(rest)
  error('tarn:irf:badShock', '%s: no shock given', caller);
end
shock = rest{1};
rest = rest(2:end);
defaults = struct('units', 'level');
% T is given unless what follows the shock are name-value pairs.
T = 40;
if ~isempty(rest) && (~ischar(rest{1}) || (mod(numel(rest), 2) == 1 && ~any(strcmpi(rest{1}, fieldnames(defaults)))))
  T = rest{1};
  rest = rest(2:end);
end
options = tarn.internal.check_options(rest, defaults, caller);
if ~(ischar(shock) && size(shock, 1) == 1)
  error('tarn:irf:badShock', '%s: the shock must be given by its name; given %s', caller, ...
        tarn.internal.describe_value(shock));
end
k = find(strcmp(sol.shocks, shock));
if isempty(k)
  error('tarn:irf:unknownShock', '%s: unknown shock ''%s''; the model''s shocks are: %s', ...
        caller, shock, strjoin(sol.shocks(:)', ', '));
end
T = tarn.internal.check_value(T, caller, 'T, the number of periods,', 'positive_integer', 'id', 'badLength');
tarn.internal.lss_size_check(numel(sol.vars) * T, caller, sprintf('T = %d periods of %d variables', ...
                             T, numel(sol.vars)));
[scale, unit, in_levels] = tarn.internal.lss_units(sol, options.units, caller);
impulse = shock_impulse(M, sol, k, caller);

[A, B, C, D] = tarn.internal.lss_form(sol);
paths = zeros(numel(sol.vars), T);
paths(:, 1) = D * impulse;
x = B * impulse;
for t = 2:T
  paths(:, t) = C * x;
  x = A * x;
end
paths = paths .* repmat(scale, 1, T);
r = cell2struct(num2cell(paths', 1), sol.vars(:)', 2);
info = struct('shock', shock, 'units', options.units, 'vars', {sol.vars(:)}, 'unit', {unit}, ...
              'in_levels', in_levels, 'impulse', impulse);
end

function impulse = shock_impulse(M, sol, k, caller)
% One standard deviation of shock k; with correlated shocks the Cholesky
% column, which needs every shock's standard deviation.
correlated = false;
if isfield(sol, 'Sigma_e')
  covariances = sol.Sigma_e;
  covariances(1:size(covariances, 1) + 1:end) = 0;   % a shock without a variance has NaN there
  correlated = any(covariances(:) ~= 0);
end
if correlated
  [~, L] = tarn.internal.lss_shock_cov(M, sol, caller);
  impulse = L(:, k);
else
  impulse = zeros(numel(sol.shocks), 1);
  impulse(k) = tarn.internal.lss_shock_sd(M, sol, k, caller);
end
end
