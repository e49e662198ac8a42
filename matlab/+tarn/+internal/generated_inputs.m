function data_vars = generated_inputs(M, S, y)
% The variable vector of the generated functions at the values y of the
% normalised unknowns (S = system_layout(M)): every variable has its value at
% all its time indices; an objective multiplier with ratio g is g^i at index
% i (it is normalised to 1 now).
position = S.position(M.files.column_variable);
index = M.files.column_index;
data_vars = y(position);
ratio = S.is_ratio(position);
if any(ratio & isinf(index))
  error('tarn:unsupported', 'an objective multiplier at [inf] has no normalised value');
end
data_vars(ratio) = data_vars(ratio) .^ index(ratio);
end
