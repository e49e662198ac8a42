function m = moments(varargin)
% TARN.MOMENTS  Theoretical moments of a first-order solution.
%   m = tarn.moments(sol) and m = tarn.moments(M, sol) give the moments of
%   the variables of sol (tarn.solve) as Dynare's stoch_simul computes them
%   at order 1; M, the model, is optional and checked against sol. Fields:
%     m.vars        the variables' names
%     m.mean        the means (the steady state; NaN when not stationary)
%     m.std, m.variance, m.cov   standard deviations, variances, covariances
%     m.corr        the correlation matrix
%     m.autocorr    n-by-k: column j holds the autocorrelations of order j
%     m.cross_autocorr  1-by-k cell: {j}(a, b) = corr(y_a(t), y_b(t-j))
%                   (Dynare's oo_.autocorr{j})
%     m.stationary  false for a variable that moves with a unit root: its
%                   variance is Inf and its correlations NaN
%     m.unit, m.in_levels   each variable's unit, and true where the units
%                   asked for could not be used (see 'units')
%   Correlations and autocorrelations of a constant variable are NaN.
%   Options (name-value pairs):
%     'ar', k          the orders of autocorrelation, 1..k (default 5)
%     'hp_filter', L   moments of the HP-filtered variables with smoothing
%                      L (e.g. 1600 for quarterly data), computed in the
%                      frequency domain as Dynare does; 0 (default): none
%     'hp_ngrid', N    the number of frequencies for that (default 512)
%     'units', U       'level' (default), 'percent' (of the steady state)
%                      or 'log' (deviations of the logarithm); a variable
%                      whose steady state is zero or negative stays in
%                      levels, m.in_levels marks it
%     'vars', names    a cell array of variables, the rest left out
%     'qz_criterium', c  roots of modulus above 2 - c count as unit roots,
%                      of c or more are explosive (an error); default
%                      1 + 1e-6, as Dynare's
%   Called without an output argument, it prints the tables Dynare prints:
%   the moments, the variance decomposition (with more than one shock), the
%   correlations and the autocorrelations.
%   The covariance of the shocks is sol.Sigma_e when sol has it (correlated
%   shocks), else diag(sol.sd.^2). The states' covariance solves the
%   Lyapunov equation S = A*S*A' + B*Sigma_e*B' (by doubling, after the unit
%   roots are split off by a real Schur decomposition).
%
%   Example:  tarn.moments(sol, 'hp_filter', 1600, 'units', 'percent')
%
%   See also tarn.solve, tarn.variance_decomposition, tarn.irf, tarn.simulate.
caller = 'tarn.moments';
[M, sol, rest] = tarn.internal.lss_arguments(varargin, caller);
options = tarn.internal.check_options(rest, struct('ar', 5, 'hp_filter', 0, 'hp_ngrid', 512, ...
    'units', 'level', 'vars', {sol.vars}, 'qz_criterium', 1 + 1e-6), caller);
selected = tarn.internal.lss_select(sol, options.vars, caller);
options = checked_values(options, numel(selected), caller);
[~, L] = tarn.internal.lss_shock_cov(M, sol, caller);
[A, B, C, D] = tarn.internal.lss_form(sol);
tarn.internal.lss_explosive_check(A, options.qz_criterium, caller);
[scale, unit, in_levels] = tarn.internal.lss_units(sol, options.units, caller);
scale = scale(selected);
C = C(selected, :) .* repmat(scale, 1, size(C, 2));
D = D(selected, :) .* repmat(scale, 1, size(D, 2));
printing = nargout == 0;
if options.hp_filter > 0
  [Gamma, by_shock] = tarn.internal.lss_filtered_autocovariances(A, B, C, D, L, options.ar, ...
      options.hp_filter, options.hp_ngrid);
  stationary = true(numel(selected), 1);
elseif printing
  [Gamma, stationary, by_shock] = tarn.internal.lss_autocovariances(A, B, C, D, L, options.ar, options.qz_criterium);
else
  [Gamma, stationary] = tarn.internal.lss_autocovariances(A, B, C, D, L, options.ar, options.qz_criterium);
end

result.vars = sol.vars(selected);
result.vars = result.vars(:);
result.mean = sol.ss(selected);
result.mean = result.mean(:);
result.mean(~stationary) = NaN;
result.variance = max(diag(Gamma{1}), 0);
result.variance(~stationary) = Inf;
result.std = sqrt(result.variance);
result.cov = Gamma{1};
sd = result.std;
constant = ~stationary | result.variance <= 100 * eps * max([result.variance(stationary); 0]);
sd(constant) = NaN;
result.corr = Gamma{1} ./ (sd * sd');
result.autocorr = zeros(numel(selected), options.ar);
result.cross_autocorr = cell(1, options.ar);
for k = 1:options.ar
  result.cross_autocorr{k} = Gamma{k + 1} ./ (sd * sd');
  result.autocorr(:, k) = diag(result.cross_autocorr{k});
end
result.stationary = stationary;
result.unit = unit(selected);
result.in_levels = in_levels(selected);
result.units = options.units;
result.hp_filter = options.hp_filter;
if printing
  print_moments(result, sol, by_shock, constant);
else
  m = result;
end
end

function options = checked_values(options, n, caller)
% The orders of autocorrelation hold an n-by-n matrix each.
options.ar = tarn.internal.check_value(options.ar, caller, 'the option ''ar''', 'nonnegative_integer', 'id', 'badAr');
tarn.internal.lss_size_check((options.ar + 1) * n^2, caller, sprintf('''ar'' = %d orders of %d variables', ...
                             options.ar, n));
options = tarn.internal.lss_moment_options(options, options.ar, caller);
end

function print_moments(m, sol, by_shock, constant)
subtitle = tarn.internal.lss_subtitle(m.hp_filter, m.units);
width = max(cellfun(@numel, m.vars)) + 2;
tarn.internal.lss_table(['THEORETICAL MOMENTS' subtitle], {'VARIABLE'; 'MEAN'; 'STD. DEV.'; 'VARIANCE'}, ...
    m.vars, [m.mean, m.std, m.variance], width, 11, 4);
tarn.internal.lss_notes(m.vars, m.in_levels, m.stationary);
if numel(sol.shocks) > 1
  shares = 100 * by_shock ./ repmat(sum(by_shock, 2), 1, size(by_shock, 2));
  rows = ~constant;   % a constant has no shares
  fprintf('\n');
  tarn.internal.lss_table(['VARIANCE DECOMPOSITION (in percent)' tarn.internal.lss_subtitle(m.hp_filter, 'level')], ...
      [{' '}; sol.shocks(:)], m.vars(rows), shares(rows, :), width, 8, 2);
end
shown = ~constant;
if ~any(shown)
  fprintf('\nAll variables are constant or not stationary: no correlations and autocorrelations\n\n');
  return;
end
fprintf('\n');
tarn.internal.lss_table(['MATRIX OF CORRELATIONS' tarn.internal.lss_subtitle(m.hp_filter, 'level')], ...
    [{'Variables'}; m.vars(shown)], m.vars(shown), m.corr(shown, shown), width, 8, 4);
if ~isempty(m.autocorr)
  fprintf('\n');
  orders = cellstr(int2str((1:size(m.autocorr, 2))'));
  tarn.internal.lss_table(['COEFFICIENTS OF AUTOCORRELATION' tarn.internal.lss_subtitle(m.hp_filter, 'level')], ...
      [{'Order '}; orders(:)], m.vars(shown), m.autocorr(shown, :), width, 8, 4);
end
end
