function vd = variance_decomposition(varargin)
% TARN.VARIANCE_DECOMPOSITION  Shares of the shocks in the variables' variance.
%   vd = tarn.variance_decomposition(sol) and
%   vd = tarn.variance_decomposition(M, sol) split the variance of every
%   variable of sol (tarn.solve; M, the model, is optional and checked
%   against sol) into the shares of the shocks, in percent (each row sums
%   to 100), as Dynare's oo_.variance_decomposition:
%     vd.vars, vd.shocks  the variables' and the shocks' names
%     vd.shares       n-by-(number of shocks), the unconditional shares (NaN
%                     for a variable that is constant or not stationary)
%     vd.stationary   false for a variable that moves with a unit root
%     vd.horizons     the horizons asked for (see 'horizons')
%     vd.conditional  n-by-(number of horizons)-by-(number of shocks): the
%                     shares in the variance of the forecast error h periods
%                     ahead, as Dynare's conditional_variance_decomposition
%                     (in percent here; finite also under a unit root)
%   Correlated shocks (sol.Sigma_e with covariances) are orthogonalised as
%   Dynare does: by the Cholesky factorisation in the shocks' order of
%   declaration in the model file (see tarn.irf), so a shock's share
%   includes what it moves of the shocks declared after it.
%   Options (name-value pairs):
%     'horizons', h    the horizons of the conditional decomposition, e.g.
%                      [1 4 8 40] (default none)
%     'hp_filter', L   the unconditional shares of the HP-filtered
%                      variables' variance (as Dynare's stoch_simul with
%                      hp_filter = L), in the frequency domain; default 0
%     'hp_ngrid', N    the number of frequencies for that (default 512)
%     'vars', names    a cell array of variables, the rest left out
%     'qz_criterium', c  see tarn.moments (default 1 + 1e-6)
%   Called without an output argument, it prints the tables Dynare prints.
%
%   Example:  vd = tarn.variance_decomposition(sol, 'horizons', [1 4 8 40]);
%
%   See also tarn.moments, tarn.irf, tarn.solve.
caller = 'tarn.variance_decomposition';
[M, sol, rest] = tarn.internal.lss_arguments(varargin, caller);
options = tarn.internal.check_options(rest, struct('horizons', [], 'hp_filter', 0, 'hp_ngrid', 512, ...
    'vars', {sol.vars}, 'qz_criterium', 1 + 1e-6), caller);
selected = tarn.internal.lss_select(sol, options.vars, caller);
horizons = check_horizons(options.horizons, numel(selected), numel(sol.shocks), caller);
options = tarn.internal.lss_moment_options(options, 0, caller);
[~, L] = tarn.internal.lss_shock_cov(M, sol, caller);
[A, B, C, D] = tarn.internal.lss_form(sol);
C = C(selected, :);
D = D(selected, :);
if options.hp_filter > 0
  [~, by_shock] = tarn.internal.lss_filtered_autocovariances(A, B, C, D, L, 0, options.hp_filter, options.hp_ngrid);
  stationary = true(numel(selected), 1);
else
  tarn.internal.lss_explosive_check(A, options.qz_criterium, caller);
  [~, stationary, by_shock] = tarn.internal.lss_autocovariances(A, B, C, D, L, 0, options.qz_criterium);
end

result.vars = reshape(sol.vars(selected), [], 1);
result.shocks = sol.shocks(:);
result.shares = 100 * by_shock ./ repmat(sum(by_shock, 2), 1, size(by_shock, 2));
result.stationary = stationary;
result.horizons = horizons;
result.conditional = conditional_shares(A, B, C, D, L, horizons);
result.hp_filter = options.hp_filter;
if nargout == 0
  print_decomposition(result);
else
  vd = result;
end
end

function horizons = check_horizons(horizons, n, m, caller)
% Whole numbers from 1; the responses up to the longest and the shares at
% each horizon are held for every variable and shock.
if isempty(horizons) && isnumeric(horizons)
  horizons = zeros(1, 0);
  return;
end
horizons = tarn.internal.check_value(horizons, caller, 'the option ''horizons''', 'finite_vector', 'min', 1, ...
                                     'id', 'badHorizons')';
if any(horizons ~= round(horizons))
  error('tarn:variance_decomposition:badHorizons', ...
        '%s: the option ''horizons'' must hold whole numbers of periods from 1; given %s', caller, mat2str(horizons));
end
tarn.internal.lss_size_check(n * (max(horizons) + numel(horizons) * m), caller, ...
    sprintf('horizons up to %d for %d variables and %d shocks', max(horizons), n, m));
end

function shares = conditional_shares(A, B, C, D, L, horizons)
% The variance of the forecast error h periods ahead due to an orthogonal
% shock is the sum of its squared responses in periods 1..h.
n = size(C, 1);
m = size(L, 2);
variances = zeros(n, numel(horizons), m);
if isempty(horizons)
  shares = variances;
  return;
end
for j = 1:m
  response = zeros(n, max(horizons));
  response(:, 1) = D * L(:, j);
  x = B * L(:, j);
  for t = 2:max(horizons)
    response(:, t) = C * x;
    x = A * x;
  end
  cumulated = cumsum(response .^ 2, 2);
  variances(:, :, j) = cumulated(:, horizons);
end
shares = 100 * variances ./ repmat(sum(variances, 3), [1, 1, m]);
end

function print_decomposition(vd)
width = max(cellfun(@numel, vd.vars)) + 2;
headers = [{' '}; vd.shocks];
rows = all(isfinite(vd.shares), 2);   % not constant, and stationary
tarn.internal.lss_table(['VARIANCE DECOMPOSITION (in percent)' tarn.internal.lss_subtitle(vd.hp_filter, 'level')], ...
    headers, vd.vars(rows), vd.shares(rows, :), width, 8, 2);
tarn.internal.lss_notes(vd.vars, false(size(rows)), vd.stationary);
if isempty(vd.horizons)
  return;
end
fprintf('\nCONDITIONAL VARIANCE DECOMPOSITION (in percent)\n');
for h = 1:numel(vd.horizons)
  fprintf('Period %d:\n', vd.horizons(h));
  shares = reshape(vd.conditional(:, h, :), numel(vd.vars), []);
  rows = all(isfinite(shares), 2);   % not constant
  tarn.internal.lss_table('', headers, vd.vars(rows), shares(rows, :), width, 8, 2);
end
end
