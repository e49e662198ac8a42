function [p, calibrated] = parameter_values(M, overrides, caller)
% The full parameter struct of the model M: the values of the model file's
% `parameters` block, changed by the struct `overrides`, with every
% calibrated parameter at its starting value (1 where the file gives none)
% and every derived parameter computed from them (M.files.params).
% `calibrated` lists the calibrated parameters: name, start (NaN where the
% file gives none), target, line.
% A name that is no parameter, a derived or calibrated parameter among the
% overrides, and a parameter without any value are errors that say so.
if isempty(overrides) && ~isstruct(overrides)
  overrides = struct();
end
if ~isstruct(overrides) || ~isscalar(overrides)
  error('tarn:badParameters', '%s: the parameters must be a scalar struct by parameter name', caller);
end
P = parameter_table(M);
names = {P.name};
given = fieldnames(overrides);
[known, where] = ismember(given, names);
if ~all(known)
  error('tarn:unknownParameter', '%s: %s is not a parameter of the model %s', caller, ...
        strjoin(given(~known)', ', '), M.name);
end

p = struct();
for i = 1:numel(P)
  if any(strcmp(P(i).kind, {'value', 'calibrated'}))
    p.(P(i).name) = P(i).value;
  end
end
start = p;
kinds = {P(where).kind};
derived = find(strcmp(kinds, 'derived'), 1);
if ~isempty(derived)
  entry = P(where(derived));
  error('tarn:derivedParameter', ['%s: %s is a derived parameter (%s = %s, line %d), computed from ' ...
        'the parameters it uses: override those instead'], caller, entry.name, entry.name, ...
        entry.definition, entry.line);
end
calibrated = find(strcmp(kinds, 'calibrated'), 1);
if ~isempty(calibrated)
  entry = P(where(calibrated));
  target = M.calibration(strcmp({M.calibration.parameter}, entry.name));
  error('tarn:calibratedParameter', ['%s: %s is a calibrated parameter (line %d): tarn.steady chooses ' ...
        'it so that %s holds, so it cannot be overridden'], caller, entry.name, entry.line, target.target);
end
values = struct2cell(overrides);
scalar = cellfun(@(v) isnumeric(v) && isscalar(v) && isreal(v) && isfinite(v), values);
if ~all(scalar)
  error('tarn:badParameters', '%s: the parameter %s must be a real finite scalar', caller, given{find(~scalar, 1)});
end
for i = 1:numel(given)
  p.(given{i}) = double(values{i});
end
inputs = names(strcmp({P.kind}, 'input'));
missing = setdiff(inputs, given);
if ~isempty(missing)
  error('tarn:missingParameter', '%s: no value for the parameter(s) %s', caller, strjoin(missing(:)', ', '));
end
calibrated = struct('name', {}, 'start', {}, 'target', {}, 'line', {});
if isfield(M, 'calibration')
  for j = 1:numel(M.calibration)
    c = M.calibration(j);
    calibrated(end + 1, 1) = struct('name', c.parameter, 'start', start.(c.parameter), ...
                                    'target', c.target, 'line', c.line); %#ok<AGROW>
    if isnan(p.(c.parameter))
      p.(c.parameter) = 1;
    end
  end
end
if ~isempty(M.files.params)
  p = M.files.params(p);
end
end

function P = parameter_table(M)
% M.parameters; a model compiled without the table has inputs only.
if isfield(M, 'parameters')
  P = M.parameters;
else
  P = struct('name', M.params(:), 'kind', 'input', 'value', NaN, 'used', true, 'line', 0, 'definition', '');
end
end
