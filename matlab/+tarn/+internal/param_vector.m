function data_params = param_vector(M, params, caller)
% The parameter vector of the generated functions (M.params order) from a
% struct by parameter name; every parameter is required and no other field
% is accepted (but those of the model file's parameters block that the
% equations do not use), so a misspelt name cannot go unnoticed.
if ~isstruct(params) || ~isscalar(params)
  error('tarn:badParameters', '%s: the parameters must be a scalar struct by parameter name', caller);
end
missing = setdiff(M.params, fieldnames(params));
if ~isempty(missing)
  error('tarn:missingParameter', '%s: no value for the parameter(s) %s', caller, strjoin(missing(:)', ', '));
end
known = M.params(:);
if isfield(M, 'parameters') && ~isempty(M.parameters)
  known = [known; {M.parameters.name}'];
end
unknown = setdiff(fieldnames(params), known);
if ~isempty(unknown)
  error('tarn:unknownParameter', '%s: %s is not a parameter of the model %s', caller, ...
        strjoin(unknown(:)', ', '), M.name);
end
data_params = zeros(numel(M.params), 1);
for i = 1:numel(M.params)
  value = params.(M.params{i});
  if ~(isnumeric(value) && isscalar(value) && isreal(value) && isfinite(value))
    error('tarn:badParameters', '%s: the parameter %s must be a real finite scalar', caller, M.params{i});
  end
  data_params(i) = value;
end
end
