function [data_params, data_vars, data_shocks, p, data_ss] = steady_inputs(Z, u)
% The inputs of the generated functions at the values u of the unknowns of
% the steady-state system Z (steady_layout): the parameters (recomputed when
% the system has calibrated parameters, whose derived parameters and shock
% means follow them), every variable at every time index, the shocks at
% their means; the full parameter struct p and, for the targets, the
% steady-state value of every entry of M.variables (NaN for an objective
% multiplier).
M = Z.M;
y = u(1:Z.n);
p = Z.params;
if Z.n_cal > 0
  for j = 1:Z.n_cal
    p.(Z.calibrated(j).name) = u(Z.n + j);
  end
  if ~isempty(M.files.params)
    p = M.files.params(p);
  end
  data_params = cellfun(@(name) p.(name), M.params(:));
  data_shocks = tarn.internal.shock_means(M, data_params);
else
  data_params = Z.data_params;
  data_shocks = Z.data_shocks;
end
data_vars = tarn.internal.generated_inputs(M, Z.S, y);
if nargout > 4
  data_ss = NaN(numel(M.variables), 1);
  known = Z.variable_unknown > 0;
  data_ss(known) = y(Z.variable_unknown(known));
end
end
