function err = first_order_error(M, sol, h)
% FIRST_ORDER_ERROR  How far the solution's paths miss the model's own
% nonlinear equations, using only the model's residuals (M.files.foc): from the steady state, each
% state in turn (then each shock in period t) is moved by h, the solution
% gives the paths y(t), y(t+1), ..., and the equations at t are evaluated on
% them (objective multipliers rebuilt from their ratios, mu(t) = 1). A
% correct first-order solution leaves residuals of order h^2, so err (the
% largest residual over h) is of order h; a wrong one leaves order 1.
data_params = cellfun(@(p) sol.params.(p), M.params(:));
n_x = numel(sol.state_index);
n_e = numel(sol.shocks);
index = M.files.column_index;
lead = max([0; index(isfinite(index))]);
lag = max([0; -index(isfinite(index))]);
err = 0;
for j = 1:n_x + n_e
  history = repmat(sol.ss, 1, lag + 1);   % periods t-lag .. t
  e = zeros(n_e, 1);
  if j <= n_x
    history(sol.state_index(j), lag + 1 - sol.state_lag(j)) = sol.ss(sol.state_index(j)) + h;
  else
    e(j - n_x) = h;
  end
  Y = history(:, 1:lag);
  for t = 0:lead
    s = zeros(n_x, 1);
    for i = 1:n_x
      s(i) = Y(sol.state_index(i), lag + t + 1 - sol.state_lag(i));
    end
    y = sol.ss + sol.ghx * (s - sol.ss(sol.state_index)) + sol.ghu * e * (t == 0);
    Y = [Y, y];
  end
  data_vars = zeros(numel(index), 1);
  for c = 1:numel(index)
    name = M.variables(M.files.column_variable(c)).name;
    k = index(c);
    u = find(strcmp(sol.vars, name));
    if isinf(k)
      data_vars(c) = sol.ss(u);
    elseif isempty(u)
      % an objective multiplier: mu(t+k)/mu(t) from the ratios
      g = Y(strcmp(sol.vars, [name '_ratio']), :);
      if k >= 0
        data_vars(c) = prod(g(lag + 1 + (1:k)));
      else
        data_vars(c) = 1 / prod(g(lag + 1 + (k + 1:0)));
      end
    else
      data_vars(c) = Y(u, lag + 1 + k);
    end
  end
  [~, deviation] = M.files.foc(data_params, data_vars, zeros(n_e, 1));
  F = M.files.foc(data_params, data_vars, e - deviation);
  err = max(err, max(abs(F)) / h);
end
end
