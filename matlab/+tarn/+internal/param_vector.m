function data_params = param_vector(M, params, caller)
% The parameter vector of the generated functions (M.params order) from a
% struct by parameter name; every parameter is required and no other field
% is accepted (but those of the model file's parameters block that the
% equations do not use), so a misspelt name cannot go unnoticed. Every value
% must be a real finite number: a derived one that is not (a square root of
% a negative parameter) is named with its definition. The errors are
% tarn:<fn>:badParameters, missingParameter and unknownParameter, for
% CALLER 'tarn.<fn>'.
fn = caller(6:end);
if ~isstruct(params) || ~isscalar(params)
  error(['tarn:' fn ':badParameters'], '%s: params must be a scalar struct by parameter name; given %s', caller, ...
        tarn.internal.describe_value(params));
end
missing = setdiff(M.params, fieldnames(params));
if ~isempty(missing)
  error(['tarn:' fn ':missingParameter'], '%s: no value for the parameter(s) %s', caller, strjoin(missing(:)', ', '));
end
known = M.params(:);
if isfield(M, 'parameters') && ~isempty(M.parameters)
  known = [known; {M.parameters.name}'];
end
unknown = setdiff(fieldnames(params), known);
if ~isempty(unknown)
  error(['tarn:' fn ':unknownParameter'], '%s: %s is not a parameter of the model %s', caller, ...
        strjoin(unknown(:)', ', '), M.name);
end
data_params = zeros(numel(M.params), 1);
for i = 1:numel(M.params)
  value = params.(M.params{i});
  if ~(isnumeric(value) && isscalar(value) && isreal(value) && isfinite(value))
    error(['tarn:' fn ':badParameters'], '%s: the parameter %s must be a real finite scalar; given %s%s', caller, ...
          M.params{i}, tarn.internal.describe_value(value), definition(M, M.params{i}));
  end
  data_params(i) = value;
end
end

function text = definition(M, name)
% ' (derived: name = definition, line n)' for a derived parameter, else ''.
text = '';
if isfield(M, 'parameters') && ~isempty(M.parameters)
  P = M.parameters(strcmp({M.parameters.name}, name));
  if ~isempty(P) && strcmp(P(1).kind, 'derived')
    text = sprintf(' (derived: %s = %s, line %d)', name, P(1).definition, P(1).line);
  end
end
end
