function [C, periods] = dated_shock_derivatives(M, S, y, data_params, data_shocks, C_undated)
% The derivatives of the normalised equations with respect to the shocks,
% split by the period in which each shock occurs: C(:, (j-1)*n_s + (1:n_s))
% for the shocks of t + periods(j) (a first-order condition moves a term,
% and the shocks in it, from other periods to t). Read from <out>_DATED.m;
% a model compiled without that file has its shocks at t only
% (C = C_undated, the derivatives of <out>_JAC.m, periods = 0).
if isempty(M.files.dated)
  C = C_undated;
  periods = 0;
  return;
end
periods = M.shock_periods(:)';
data_vars = tarn.internal.generated_inputs(M, S, y);
[~, ~, C] = M.files.dated(data_params, data_vars, repmat(data_shocks, 1, numel(periods)));
end
