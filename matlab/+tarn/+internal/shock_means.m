function data_shocks = shock_means(M, data_params)
% The shocks at their means: the first argument of normal(mean, sd) at the
% parameters data_params; where a shock has another distribution or a mean
% that is no expression of the parameters, the means the generated
% residuals define (their second output is each shock minus its mean).
data_shocks = zeros(numel(M.shocks), 1);
for k = 1:numel(M.shocks)
  shock = M.shocks(k);
  if ~strcmp(shock.distribution, 'normal') || numel(shock.args) ~= 2 || strcmp(shock.args{1}, 'NaN')
    [~, deviation] = M.files.foc(data_params, zeros(numel(M.files.column_index), 1), zeros(numel(M.shocks), 1));
    data_shocks = -deviation;
    return;
  end
  value = str2double(shock.args{1});
  if isnan(value)
    value = tarn.internal.evaluate_arg(shock.args{1}, data_params);
  end
  data_shocks(k) = value;
end
end
