function check_path(dir, name)
% CHECK_PATH  Checks the _PATH file that tarn generated for model NAME in DIR
% against its _DATED file (itself checked against finite differences): at
% random positive points with different shocks in every period, column t of
% its residuals and of its derivatives is what _DATED gives at the values
% and shocks of period t; one period with a matrix of shocks is the same
% call as for _DATED. Without a second output it gives the residuals alone.
addpath(dir);
M = feval([name '_MODEL']);
dated = str2func([name '_DATED']);
path_file = str2func([name '_PATH']);
[p_INFO, v_INFO, s_INFO] = feval([name '_INFO']);
n_v = numel(v_INFO);
n_s = numel(s_INFO);
K = numel(M.shock_periods);
T = 4;

rand('state', 5);
params = 0.5 + rand(numel(p_INFO), 1);
vars = 0.5 + rand(n_v, T);
shocks = 0.5 + rand(n_s, K, T);

[eq, JR, JC, JV] = path_file(params, vars, shocks);
n_eq = size(eq, 1);
if ~isequal(size(eq, 2), T) || ~isequal(size(JV), [numel(JR) T]) || ~isequal(size(JC), size(JR)) ...
    || (~isempty(JR) && size(JR, 2) ~= 1)
  error('_PATH gives data_EQ %dx%d, data_JR %dx%d, data_JC %dx%d, data_JV %dx%d for %d periods', ...
        size(eq, 1), size(eq, 2), size(JR, 1), size(JR, 2), size(JC, 1), size(JC, 2), size(JV, 1), size(JV, 2), T);
end
if ~isequal(eq, path_file(params, vars, shocks))
  error('_PATH gives other residuals without its derivatives');
end
for t = 1:T
  [eq_t, JV_t] = dated(params, vars(:, t), shocks(:, :, t));
  compare(eq(:, t), eq_t, sprintf('data_EQ(:, %d)', t));
  compare(full(sparse(JR, JC, JV(:, t), n_eq, n_v)), full(JV_t), sprintf('the derivatives of period %d', t));
end
[eq_1, JR_1, JC_1, JV_1] = path_file(params, vars(:, 1), shocks(:, :, 1));
compare(eq_1, eq(:, 1), 'data_EQ of one period');
compare(full(sparse(JR_1, JC_1, JV_1, n_eq, n_v)), full(sparse(JR, JC, JV(:, 1), n_eq, n_v)), ...
        'the derivatives of one period');
fprintf('%s: the path of %d periods agrees with the dated equations of each\n', name, T);
end

function compare(got, expected, what)
err = abs(got - expected) ./ max(1, abs(expected));
[worst, at] = max(err(:));
if ~isempty(worst) && worst > 1e-12
  error('%s: entry %d is %.15g, the dated equations give %.15g', what, at, got(at), expected(at));
end
end
