function check_model(dir, name)
% CHECK_MODEL  Checks the three files that tarn generated for model NAME in
% DIR against each other: the sizes of both Jacobians agree with _INFO, and at
% a random positive point (all E indicators 1) every entry of the Jacobians
% equals the central finite difference of the _FOC residuals with respect to
% the matching variable (columns 1..n_v) or shock (columns n_v+1..n_v+n_s).
% There is one shock equation per shock, in s_INFO order: the shock columns
% of data_S are the identity.
addpath(dir);
foc = str2func([name '_FOC']);
jac = str2func([name '_JAC']);
[p_INFO, v_INFO, s_INFO, E_INFO] = feval([name '_INFO']);
n_p = numel(p_INFO);
n_v = numel(v_INFO);
n_s = numel(s_INFO);

rand('state', 7);
params = 0.5 + rand(n_p, 1);
vars = 0.5 + rand(n_v, 1);
shocks = 0.5 + rand(n_s, 1);
E = ones(numel(E_INFO), 1);

[eq, shk] = foc(params, vars, shocks);
[data_EQ, data_S] = jac(params, vars, shocks, E);
if numel(shk) ~= n_s
  error('%d shock equations for %d shocks', numel(shk), n_s);
end
J = as_matrix(data_EQ, numel(eq), n_v + n_s, 'data_EQ');
S = as_matrix(data_S, numel(shk), n_v + n_s, 'data_S');

point = [vars; shocks];
names = [cellfun(@(c) sprintf('%s(%d)', c{1}, c{2}), v_INFO(:)', 'UniformOutput', false), s_INFO(:)'];
for k = 1:n_v + n_s
  h = 1e-6 * max(1, abs(point(k)));
  up = point; up(k) = up(k) + h;
  down = point; down(k) = down(k) - h;
  [eq_up, shk_up] = foc(params, up(1:n_v), up(n_v+1:end));
  [eq_down, shk_down] = foc(params, down(1:n_v), down(n_v+1:end));
  compare(J(:, k), (eq_up - eq_down) / (2*h), 'data_EQ', names{k});
  compare(S(:, k), (shk_up - shk_down) / (2*h), 'data_S', names{k});
end
if n_s > 0 && ~isequal(S(:, n_v+1:end), eye(n_s))
  error('the shock equations do not follow s_INFO');
end
fprintf('%s: %d equations, %d variables, %d shocks, %d Jacobian entries agree\n', ...
       name, numel(eq), n_v, n_s, nnz(J) + nnz(S));
end

% An empty Jacobian stands for zeros; any other must have the stated size.
function M = as_matrix(M, rows, cols, what)
if isempty(M) && nnz(M) == 0
  M = zeros(rows, cols);
elseif ~isequal(size(M), [rows cols])
  error('%s is %dx%d, expected %dx%d', what, size(M, 1), size(M, 2), rows, cols);
end
M = full(M);
end

function compare(exact, approx, what, column)
err = abs(exact - approx) ./ max(1, abs(approx));
[worst, row] = max(err);
if ~isempty(worst) && worst > 1e-6
  error('%s(%d) with respect to %s is %.12g, finite difference %.12g', ...
        what, row, column, exact(row), approx(row));
end
end
