function check_dated(dir, name)
% CHECK_DATED  Checks the _DATED file that tarn generated for model NAME in DIR:
% at a random positive point with different shocks in every period, its
% derivatives equal the central finite differences of its own residuals; with
% the same shocks in every period its residuals are those of _FOC and its
% derivatives those of _JAC (all E indicators 1, the shock columns summed
% over the periods). M.shock_periods is ascending and holds 0.
addpath(dir);
M = feval([name '_MODEL']);
dated = str2func([name '_DATED']);
[p_INFO, v_INFO, s_INFO, E_INFO] = feval([name '_INFO']);
n_p = numel(p_INFO);
n_v = numel(v_INFO);
n_s = numel(s_INFO);
periods = M.shock_periods;
K = numel(periods);
if ~isequal(periods, unique(periods)) || ~any(periods == 0) || size(periods, 1) ~= 1
  error('M.shock_periods [%s] is not an ascending row holding 0', num2str(periods));
end

rand('state', 11);
params = 0.5 + rand(n_p, 1);
vars = 0.5 + rand(n_v, 1);
shocks = 0.5 + rand(n_s, K);

[eq, JV, JS] = dated(params, vars, shocks);
n_eq = numel(eq);
if ~isequal(size(JV), [n_eq n_v]) || ~isequal(size(JS), [n_eq n_s*K])
  error('data_JV is %dx%d and data_JS %dx%d for %d equations, %d variables, %d shocks in %d periods', ...
        size(JV, 1), size(JV, 2), size(JS, 1), size(JS, 2), n_eq, n_v, n_s, K);
end
JV = full(JV);
JS = full(JS);
for k = 1:n_v
  h = 1e-6 * max(1, abs(vars(k)));
  up = vars; up(k) = up(k) + h;
  down = vars; down(k) = down(k) - h;
  compare(JV(:, k), (dated(params, up, shocks) - dated(params, down, shocks)) / (2*h), ...
          'data_JV', sprintf('%s(%d)', v_INFO{k}{1}, v_INFO{k}{2}));
end
for k = 1:n_s*K
  h = 1e-6 * max(1, abs(shocks(k)));
  up = shocks; up(k) = up(k) + h;
  down = shocks; down(k) = down(k) - h;
  [i, j] = ind2sub([n_s K], k);
  compare(JS(:, k), (dated(params, vars, up) - dated(params, vars, down)) / (2*h), ...
          'data_JS', sprintf('%s at t%+d', s_INFO{i}, periods(j)));
end

% With one shock vector for every period the dated files are the others.
same = shocks(:, 1);
[eq, JV, JS] = dated(params, vars, repmat(same, 1, K));
foc_eq = feval([name '_FOC'], params, vars, same);
compare(eq, foc_eq, 'data_EQ', 'the _FOC residuals');
J = full(feval([name '_JAC'], params, vars, same, ones(numel(E_INFO), 1)));
if isempty(J)
  J = zeros(n_eq, n_v + n_s);
end
compare(full(JV), J(:, 1:n_v), 'data_JV', 'the _JAC variable columns');
compare(full(JS) * repmat(eye(n_s), K, 1), J(:, n_v+1:end), 'data_JS', 'the _JAC shock columns');
fprintf('%s: dated equations in periods [%s] agree with finite differences, _FOC and _JAC\n', ...
        name, num2str(periods));
end

function compare(exact, approx, what, against)
err = abs(exact - approx) ./ max(1, abs(approx));
[worst, at] = max(err(:));
if ~isempty(worst) && worst > 1e-6
  [row, col] = ind2sub(size(err), at);
  error('%s(%d, %d) is %.12g against %s, which give %.12g', what, row, col, exact(at), against, approx(at));
end
end
