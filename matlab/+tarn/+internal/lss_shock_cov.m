function [Sigma, L] = lss_shock_cov(M, sol, caller)
% LSS_SHOCK_COV  The covariance Sigma of the shocks of the solution SOL and
% its factor L with Sigma = L*L': sol.Sigma_e when the solution carries it,
% else diag(sol.sd.^2). Column j of L is the impulse of the orthogonalised
% shock j: the Cholesky factor (lss_cholesky) in the shocks' order of
% declaration (lss_shock_order), so it moves shock j and the shocks
% declared after it. Every shock must have a standard deviation
% (lss_shock_sd; M, [] or the model, names a shock's distribution in the
% error).
fn = caller(6:end);
sd = tarn.internal.lss_shock_sd(M, sol, 1:numel(sol.shocks), caller);
if isfield(sol, 'Sigma_e')
  Sigma = sol.Sigma_e;
  if ~(isnumeric(Sigma) && isreal(Sigma) && all(isfinite(Sigma(:))) && isequal(Sigma, Sigma'))
    error(sprintf('tarn:%s:badCovariance', fn), '%s: sol.Sigma_e must be a real finite symmetric matrix', caller);
  end
else
  Sigma = diag(sd(:) .^ 2);
end
order = tarn.internal.lss_shock_order(M, sol);
try
  declared = tarn.internal.lss_cholesky(Sigma(order, order));
catch err
  error(sprintf('tarn:%s:badCovariance', fn), '%s: %s', caller, err.message);
end
L = zeros(size(Sigma));
L(order, order) = declared;
end
