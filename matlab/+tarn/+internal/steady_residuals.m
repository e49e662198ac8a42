function F = steady_residuals(Z, u)
% The residuals of the steady-state system Z (steady_layout) at the values
% u of its unknowns (Z.cols): the model's equations, then the calibration
% targets (left side minus right side), those of Z.rows. A residual that is
% not a finite real number (the log of a negative value) reads NaN.
M = Z.M;
values = Z.base;
values(Z.cols) = u;
u = values;
[data_params, data_vars, data_shocks, p, data_ss] = tarn.internal.steady_inputs(Z, u);
F = full(M.files.foc(data_params, data_vars, data_shocks));
if Z.n_cal > 0
  F = [F; full(M.files.calib(p, data_ss, data_params, data_vars, data_shocks))];
end
F = F(Z.rows);
F(imag(F) ~= 0) = NaN;
F = real(F);
F(~isfinite(F)) = NaN;
end
