function check_analysis(name)
% CHECK_ANALYSIS  The toolbox's analysis of the compiled model NAME (in the
% current folder, exported with tarn --dynare; one of the economies of
% analysis_case: four economies and two models of shocks that the
% first-order conditions move to the next period) against Dynare 5.3 on
% the export:
%  - tarn.moments against stoch_simul(order=1, ar=5): means, variances and
%    covariances, correlations and autocorrelations of orders 1..5, without
%    and with hp_filter = 1600, and which variables are not stationary;
%  - tarn.variance_decomposition against oo_.variance_decomposition (also
%    HP-filtered) and, at horizons [1 4 8 40], against
%    oo_.conditional_variance_decomposition;
%  - tarn.irf in percent against Dynare's responses divided by the steady
%    state (in levels, and marked, where the steady state is not positive);
%  - tarn.perfect_foresight against perfect_foresight_solver on a temporary
%    shock path and on a permanent change or a start away from the steady
%    state.
% All to 1e-8 relative to the largest entry of each compared quantity (for
% the paths: of the largest deviation from the terminal steady state, with
% 1e-12 of the steady state for a variable that does not move).
[params, guess, options] = analysis_case(name);
M = tarn.load_model(name);
[ss, params] = tarn.steady(M, params, guess);
% The export makes the calibrated parameters variables: Dynare starts them
% at their values and does not take them as parameters.
calibrated = {M.calibration.parameter};
start = ss;
for j = 1:numel(calibrated)
  start.(calibrated{j}) = params.(calibrated{j});
end
given = rmfield(params, calibrated);

for s = 1:numel(options.scenarios)
  check_perfect_foresight(name, M, params, given, guess, start, options.scenarios(s), s, options);
end
plain = run_stoch_simul(name, given, start, 'ar=5, irf=20, conditional_variance_decomposition=[1 4 8 40]', ...
                        options.steady_tolf);
filtered = run_stoch_simul(name, given, start, 'ar=5, irf=0, hp_filter=1600', options.steady_tolf);
sol = tarn.solve(M, params, ss);
[~, order] = ismember(plain.shocks, sol.shocks);
compare(name, 'covariance of the shocks', sol.Sigma_e(order, order), plain.Sigma_e);
if options.correlated ~= any(any(plain.Sigma_e - diag(diag(plain.Sigma_e))))
  error('%s: the shocks are %scorrelated', name, repmat('not ', 1, options.correlated));
end
vars = plain.names;
check_moments(name, tarn.moments(M, sol, 'vars', vars), plain, '');
% Dynare's filtered cross-autocorrelations are the transposes of its
% unfiltered ones, corr(y_b(t), y_a(t-k)) in entry (a, b) (it stores the
% conjugate of the spectral density); the toolbox keeps one convention.
filtered.autocorr = cellfun(@transpose, filtered.autocorr, 'UniformOutput', false);
check_moments(name, tarn.moments(M, sol, 'vars', vars, 'hp_filter', 1600), filtered, ' (HP filter)');
m = tarn.moments(sol, 'vars', vars);
nonstationary = vars(~m.stationary);
[~, where] = ismember(vars, sol.vars);
if ~isequal(sort(nonstationary(:)), sort(options.nonstationary(:))) || ~isequal(m.stationary, sol.stationary(where))
  error('%s: tarn.moments finds %s not stationary, tarn.solve %s, expected %s', name, strjoin(nonstationary, ' '), ...
        strjoin(vars(~sol.stationary(where)), ' '), strjoin(options.nonstationary, ' '));
end
% A variable that a definition holds constant (a bond in zero net supply)
% has no shares in Dynare; the toolbox's solution may leave it responses
% at the rounding level, which must be all it has.
constant = diag(plain.var) == 0;
if any(m.variance(constant) > 1e-24 * max(m.variance(isfinite(m.variance))))
  error('%s: %s, constant in Dynare, move in the toolbox', name, strjoin(vars(constant), ' '));
end
vd = tarn.variance_decomposition(M, sol, 'vars', vars(~constant), 'horizons', [1 4 8 40]);
if numel(sol.shocks) > 1
  compare(name, 'variance decomposition', vd.shares(:, order), plain.variance_decomposition(~constant, :));
  compare(name, 'conditional variance decomposition', vd.conditional(:, :, order), ...
          100 * plain.conditional_variance_decomposition(~constant, :, :));
  vd = tarn.variance_decomposition(M, sol, 'vars', vars(~constant), 'hp_filter', 1600);
  compare(name, 'HP-filtered variance decomposition', vd.shares(:, order), ...
          filtered.variance_decomposition(~constant, :));
end
check_percent_irfs(name, M, sol, plain);
fprintf('%s: moments, decompositions, responses and %d perfect-foresight paths agree with Dynare\n', ...
        name, numel(options.scenarios));
end

function [params, guess, options] = analysis_case(name)
% The economies: parameters, a steady-state guess and what to check.
%   options.correlated   true: the model correlates its shocks (orthogonalised
%                        in the order of declaration, by both)
%   options.nonstationary  the variables that move with a unit root
%   options.steady_tolf  the largest residual of Dynare's steady states
%   options.tolf         the largest residual of Dynare's perfect-foresight
%                        paths
%   options.scenarios    perfect-foresight runs: T, shocks (a struct of
%                        paths by shock), initial ([]; a struct of
%                        parameters, for a permanent change from their
%                        steady state; or a struct of values before period 1)
options = struct('correlated', false, 'nonstationary', {{}}, 'steady_tolf', 1e-13, 'tolf', 1e-13);
switch name
  case 'rbc'
    params = struct('alpha', 0.36, 'beta', 0.99, 'delta', 0.025, 'theta', 1.8, 'rho', 0.95, 'sigma', 0.01);
    guess = struct('c', 1, 'k', 10, 'n', 0.3, 'y', 1, 'z', 1);
    old = params;
    old.delta = 0.03;
    options.scenarios = struct('T', {200, 200}, 'shocks', {struct('eps', [0.1 0.05 0.02]), struct()}, ...
                               'initial', {[], old});
  case 'two_country'
    params = struct('beta', 0.99, 'delta', 0.025, 'theta', 0.36, 'mu', 0.34, 'omega', 0.5, 'rho', 0.906, ...
                    'rho_cross', 0.088, 'sd_e', 0.00852);
    guess = struct('k_H', 10, 'k_F', 10, 'n_H', 0.3, 'n_F', 0.3, 'c_H', 0.8, 'c_F', 0.8, 'y_H', 1, 'y_F', 1);
    old = params;
    old.delta = 0.03;
    options.correlated = true;
    % Dynare's Newton iterations stall at a residual of 1e-9 in the first
    % period of the permanent change (its homotopy takes minutes to go
    % further); its path at 1e-8 is as close as the comparison needs.
    options.tolf = 1e-8;
    options.scenarios = struct('T', {200, 200}, 'shocks', {struct('e_H', [0.01 0.005], 'e_F', [0 -0.01]), struct()}, ...
                               'initial', {[], old});
  case 'gali'
    % The textbook's calibration (p. 67); the price level and the nominal
    % wage have a unit root.
    params = struct('alppha', 1/4, 'betta', 0.99, 'epsilon', 9, 'phi_pi', 1.5, 'phi_y', 0.125, 'rho_a', 0.9, ...
                    'rho_nu', 0.5, 'rho_z', 0.5, 'siggma', 1, 'sigma_a', 0.01, 'sigma_nu', 0.0025, ...
                    'sigma_z', 0.005, 'theta', 3/4, 'varphi', 5);
    guess = struct('a', 0, 'c', 0, 'i', 0, 'n', 0, 'nu', 0, 'p', 0, 'pi', 0, 'r_nat', 0, 'w', 0, 'y', 0, ...
                   'y_gap', 0, 'y_nat', 0, 'yhat', 0, 'z', 0);
    options.nonstationary = {'p', 'w'};
    options.scenarios = struct('T', {60, 60}, 'shocks', {struct('eps_nu', [0.0025 0.001], 'eps_a', 0.01), struct()}, ...
                               'initial', {[], struct('a', 0.01, 'nu', 0.002, 'p', 0.5)});
  case 'nk_taylor'
    % The model file's values, chi calibrated to hours of 1/3, no guess;
    % the log price level has a unit root, and the correlated shocks are
    % declared on one line.
    params = struct();
    guess = struct();
    options.correlated = true;
    options.nonstationary = {'lp'};
    % Rounding leaves residuals near 1e-13 (the value U is near -570),
    % which Dynare's Newton iterations do not reduce, and under the unit
    % root its steady state cannot move from its start.
    options.steady_tolf = 1e-12;
    options.tolf = 1e-11;
    options.scenarios = struct('T', {100, 100}, 'shocks', {struct('e_r', [0.0025 0.001], 'e_z', [0 0.01]), struct()}, ...
                               'initial', {[], struct('z', 1.01, 'g', 0.07, 'lp', 0.5)});
  case {'depreciation', 'discount_shock'}
    % Shocks that the first-order conditions move to the next period: the
    % solution and the paths must come from the dated equations.
    params = struct('alpha', 0.36, 'beta', 0.99, 'delta', 0.025, 'rho', 0.95, 'sigma', 0.01, 'theta', 1.8);
    if strcmp(name, 'depreciation')
      params.sdd = 0.1;
      shocks = struct('dep', [0.5 0.2], 'eps', [0 0.01]);
    else
      params.sdz = 0.05;
      shocks = struct('zeta', [0.02 0.01 0.005], 'eps', 0.01);
    end
    guess = struct('z', 1, 'n', 0.3, 'k', 10, 'c', 0.75, 'lam', 1.3, 'U', -100);
    options.scenarios = struct('T', 200, 'shocks', shocks, 'initial', []);
  otherwise
    error('check_analysis: no case for the model %s', name);
end
end

function check_moments(name, m, ref, what)
compare(name, ['mean' what], m.mean, ref.mean);
compare(name, ['covariance' what], m.cov, ref.var);
sd = sqrt(diag(ref.var));
shown = sd > 1e-6 * max(sd);
compare(name, ['correlation' what], m.corr(shown, shown), ref.var(shown, shown) ./ (sd(shown) * sd(shown)'));
for k = 1:5
  compare(name, sprintf('autocorrelation of order %d%s', k, what), m.cross_autocorr{k}(shown, shown), ...
          ref.autocorr{k}(shown, shown));
  compare(name, sprintf('own autocorrelation of order %d%s', k, what), m.autocorr(shown, k), ...
          diag(ref.autocorr{k}(shown, shown)));
end
end

function check_percent_irfs(name, M, sol, ref)
for s = 1:numel(ref.shocks)
  [r, info] = tarn.irf(M, sol, ref.shocks{s}, ref.irf_length, 'units', 'percent');
  responses = ref.irfs.(ref.shocks{s});
  % A variable that does not respond is compared with the others' scale.
  scale = max(abs(responses(:)));
  for i = 1:numel(ref.names)
    v = ref.names{i};
    k = find(strcmp(info.vars, v));
    expected = responses(i, :)';
    if ref.ss(i) > 1e-8
      expected = 100 * expected / ref.ss(i);
    end
    if info.in_levels(k) ~= ~(ref.ss(i) > 1e-8)
      error('%s: %s is %sreported in levels by tarn.irf', name, v, repmat('not ', 1, ~info.in_levels(k)));
    end
    compare(name, sprintf('percent response of %s to %s', v, ref.shocks{s}), r.(v), expected, scale);
  end
end
end

function check_perfect_foresight(name, M, params, given, guess, ss, scenario, number, options)
args = {'shocks', scenario.shocks, 'guess', guess};
initial = struct();
if ~isempty(scenario.initial)
  initial = scenario.initial;
  args = [args, {'initial', initial}];
end
p = tarn.perfect_foresight(M, params, scenario.T, args{:});
ref = run_perfect_foresight(name, given, ss, initial, scenario, options);
for i = 1:numel(ref.names)
  v = ref.names{i};
  path = ref.path(i, :)';
  deviation = max(abs(path - ss.(v)));
  gap = max(abs(p.(v) - path));
  if gap > 1e-8 * deviation + 1e-12 * max(1, abs(ss.(v)))
    error('%s: perfect-foresight path %d of %s differs from Dynare''s by %g (largest deviation %g)', ...
          name, number, v, gap, deviation);
  end
end
end

function compare(name, what, got, expected, scale)
% Equal NaN patterns, and the finite entries equal to 1e-8 of the largest
% (or of scale, when given and larger).
if ~isequal(size(got), size(expected))
  error('%s: %s has size %s, Dynare''s %s', name, what, mat2str(size(got)), mat2str(size(expected)));
end
if ~isequal(isnan(got), isnan(expected) | isinf(expected)) && ~isequal(isnan(got) | isinf(got), isnan(expected))
  error('%s: %s: the entries without a value differ from Dynare''s', name, what);
end
finite = isfinite(expected) & isfinite(got);
if nargin < 5
  scale = 0;
end
scale = max([abs(expected(finite)); scale; 1e-300]);
gap = max([abs(got(finite) - expected(finite)); 0]);
if gap > 1e-8 * scale
  error('%s: %s differs from Dynare''s by %g (largest entry %g)', name, what, gap, scale);
end
end

function ref = run_stoch_simul(name, params, ss, options, steady_tolf)
% Dynare's stoch_simul on the export, started at the toolbox's steady state.
global M_ oo_ options_
runner = sprintf('%s_stoch%d', name, numel(options));
f = fopen([runner '.mod'], 'w');
fprintf(f, '@#include "%s_dynare.mod"\n', name);
write_parameters(f, params);
fprintf(f, '@#include "%s_dynare_shocks.mod"\n', name);
write_values(f, 'initval', ss);
fprintf(f, 'steady(tolf=%g);\nstoch_simul(order=1, %s, noprint, nograph);\n', steady_tolf, options);
fclose(f);
dynare(runner, 'noclearall', 'nograph', 'nolog');
own = model_variables();
ref.names = cellstr(M_.endo_names(own, :));
ref.shocks = cellstr(M_.exo_names);
ref.ss = oo_.steady_state(own);
ref.mean = oo_.mean(own);
ref.var = oo_.var(own, own);
ref.autocorr = cellfun(@(a) a(own, own), oo_.autocorr, 'UniformOutput', false);
ref.Sigma_e = M_.Sigma_e;
ref.variance_decomposition = [];
if isfield(oo_, 'variance_decomposition')
  ref.variance_decomposition = oo_.variance_decomposition(own, :);
end
ref.conditional_variance_decomposition = [];
if isfield(oo_, 'conditional_variance_decomposition')
  ref.conditional_variance_decomposition = oo_.conditional_variance_decomposition(own, :, :);
end
ref.irf_length = options_.irf;
ref.irfs = struct();
for s = 1:numel(ref.shocks)
  r = zeros(numel(own), options_.irf);
  for i = 1:numel(own)
    field = [ref.names{i} '_' ref.shocks{s}];
    if options_.irf > 0 && isfield(oo_, 'irfs') && isfield(oo_.irfs, field)
      r(i, :) = oo_.irfs.(field);
    end
  end
  ref.irfs.(ref.shocks{s}) = r;
end
end

function ref = run_perfect_foresight(name, params, ss, initial, scenario, options)
% Dynare's perfect_foresight_solver on the export: from the steady state of
% the parameters initial, or from the values initial (the steady state
% where not given), or from the steady state, to the steady state ss of
% params.
global M_ oo_
runner = sprintf('%s_pf', name);
f = fopen([runner '.mod'], 'w');
fprintf(f, '@#include "%s_dynare.mod"\n', name);
if is_parameters(initial, params)
  write_parameters(f, initial);
  write_values(f, 'initval', ss);
  fprintf(f, 'steady(tolf=%g);\n', options.steady_tolf);
  write_parameters(f, params);
  write_values(f, 'endval', ss);
  fprintf(f, 'steady(tolf=%g);\n', options.steady_tolf);
else
  write_parameters(f, params);
  start = ss;
  given = fieldnames(initial);
  for i = 1:numel(given)
    start.(given{i}) = initial.(given{i});
  end
  write_values(f, 'initval', start);
  write_values(f, 'endval', ss);
end
shocks = fieldnames(scenario.shocks);
if ~isempty(shocks)
  fprintf(f, 'shocks;\n');
  for s = 1:numel(shocks)
    values = scenario.shocks.(shocks{s});
    fprintf(f, 'var %s;\nperiods %s;\nvalues %s;\n', shocks{s}, sprintf('%d ', 1:numel(values)), ...
            sprintf('%.17g ', values));
  end
  fprintf(f, 'end;\n');
end
fprintf(f, 'perfect_foresight_setup(periods=%d);\nperfect_foresight_solver(tolf=%g);\n', scenario.T, options.tolf);
fclose(f);
dynare(runner, 'noclearall', 'nograph', 'nolog');
if ~oo_.deterministic_simulation.status
  error('%s: Dynare''s perfect_foresight_solver failed', name);
end
own = model_variables();
ref.names = cellstr(M_.endo_names(own, :));
ref.path = oo_.endo_simul(own, M_.maximum_lag + (1:scenario.T));
end

function own = model_variables()
% Dynare's indices of the model's variables: its own, less the calibrated
% parameters, whose equations the export tags with the parameter's name.
global M_
names = cellstr(M_.endo_names(1:M_.orig_endo_nbr, :));
tags = M_.equations_tags;
calibrated = {};
if ~isempty(tags)
  calibrated = tags(strcmp(tags(:, 2), 'parameter'), 3);
end
own = find(~ismember(names, calibrated));
end

function yes = is_parameters(s, params)
yes = isstruct(s) && ~isempty(fieldnames(s)) && all(isfield(params, fieldnames(s)));
end

function write_parameters(f, params)
names = fieldnames(params);
for i = 1:numel(names)
  fprintf(f, '%s = %.17g;\n', names{i}, params.(names{i}));
end
end

function write_values(f, block, values)
% The variables Dynare knows (the export has no ratio of a multiplier that
% a parameter fixes) in an initval or endval block.
names = fieldnames(values);
fprintf(f, '%s;\n', block);
for i = 1:numel(names)
  if isempty(regexp(names{i}, '_ratio$', 'once'))
    fprintf(f, '  %s = %.17g;\n', names{i}, values.(names{i}));
  end
end
fprintf(f, 'end;\n');
end
