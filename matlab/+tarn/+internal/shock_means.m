function data_shocks = shock_means(M, data_params)
% The shocks at their means, as the generated residuals define them (their
% second output is each shock minus its mean).
[~, deviation] = M.files.foc(data_params, zeros(numel(M.files.column_index), 1), zeros(numel(M.shocks), 1));
data_shocks = -deviation;
end
