function J = steady_jacobian(Z, u)
% The sparse Jacobian of the steady-state system Z (steady_layout) at the
% values u of its unknowns (Z.cols): equations (the model's, then the
% targets; those of Z.rows) by unknowns. In the steady state every variable takes one value at all its
% time indices, so its derivative is the sum of its Jacobian columns; an
% objective multiplier is g^i at index i for its ratio g. An entry that is
% not real reads NaN.
M = Z.M;
values = Z.base;
values(Z.cols) = u;
u = values;
[data_params, data_vars, data_shocks, p, data_ss] = tarn.internal.steady_inputs(Z, u);
J = M.files.jac(data_params, data_vars, data_shocks, ones(M.files.n_E, 1));
J = J(:, 1:numel(data_vars)) * input_derivatives(Z, u);
if Z.n_cal > 0
  [~, TY, TP, FP] = M.files.calib(p, data_ss, data_params, data_vars, data_shocks);
  known = find(Z.variable_unknown > 0);
  TY = sparse(TY(:, known)) * sparse(1:numel(known), Z.variable_unknown(known), 1, numel(known), Z.n);
  J = [J, sparse(FP); TY, sparse(TP)];
end
J = J(Z.rows, Z.cols);
if ~isreal(J)
  J(imag(J) ~= 0) = NaN;
  J = real(J);
end
end

function D = input_derivatives(Z, u)
% d data_vars / d y: 1 for a variable at any index; i*g^(i-1) for an
% objective multiplier at index i with ratio g.
position = Z.S.position(Z.M.files.column_variable);
index = Z.M.files.column_index;
value = ones(numel(position), 1);
ratio = Z.S.is_ratio(position);
value(ratio) = 0;
moving = ratio & index ~= 0;
value(moving) = index(moving) .* u(position(moving)) .^ (index(moving) - 1);
D = sparse(1:numel(position), position, value, numel(position), Z.n);
end
