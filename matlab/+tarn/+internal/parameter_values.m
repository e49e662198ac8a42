function [p, calibrated, pinned] = parameter_values(M, overrides, caller)
% The full parameter struct of the model M: the values of the model file's
% `parameters` block, changed by the struct `overrides`, with every
% calibrated parameter at its starting value (the override's, else the
% file's, else 1)
% and every derived parameter computed from them (M.files.params).
% `calibrated` lists the calibrated parameters: name, start (NaN where the
% file gives none), target, line; `pinned` the calibrated ones among the
% overrides (name, value), which the steady state must give the same value.
% A name that is no parameter, a derived parameter overridden with another
% value than its definition gives, and a parameter without any value are
% errors that say so: tarn:<fn>:badParameters, unknownParameter,
% derivedParameter and missingParameter for CALLER 'tarn.<fn>'.
fn = caller(6:end);
if isempty(overrides) && ~isstruct(overrides)
  overrides = struct();
end
if ~isstruct(overrides) || ~isscalar(overrides)
  error(['tarn:' fn ':badParameters'], '%s: overrides must be a scalar struct by parameter name; given %s', ...
        caller, tarn.internal.describe_value(overrides));
end
P = parameter_table(M);
names = {P.name};
given = fieldnames(overrides);
[known, where] = ismember(given, names);
if ~all(known)
  error(['tarn:' fn ':unknownParameter'], '%s: %s is not a parameter of the model %s', caller, ...
        strjoin(given(~known)', ', '), M.name);
end

p = struct();
for i = 1:numel(P)
  if any(strcmp(P(i).kind, {'value', 'calibrated'}))
    p.(P(i).name) = P(i).value;
  end
end
kinds = {P(where).kind};
values = struct2cell(overrides);
scalar = cellfun(@(v) isnumeric(v) && isscalar(v) && isreal(v) && isfinite(v), values);
if ~all(scalar)
  bad = find(~scalar, 1);
  error(['tarn:' fn ':badParameters'], '%s: the parameter %s must be a real finite scalar; given %s', caller, ...
        given{bad}, tarn.internal.describe_value(values{bad}));
end
% A derived or calibrated parameter may be given only the value the model
% file gives it (the full struct that tarn.steady returns goes back in):
% derived ones are compared here, calibrated ones start at the value given
% and are compared once solved (pinned).
derived = strcmp(kinds, 'derived');
for i = find(~derived(:))'
  p.(given{i}) = double(values{i});
end
pinned = struct('name', given(strcmp(kinds, 'calibrated')), 'value', values(strcmp(kinds, 'calibrated')));
inputs = names(strcmp({P.kind}, 'input'));
missing = setdiff(inputs, given);
if ~isempty(missing)
  error(['tarn:' fn ':missingParameter'], '%s: no value for the parameter(s) %s', caller, strjoin(missing(:)', ', '));
end
calibrated = struct('name', {}, 'start', {}, 'target', {}, 'line', {});
if isfield(M, 'calibration')
  for j = 1:numel(M.calibration)
    c = M.calibration(j);
    calibrated(end + 1, 1) = struct('name', c.parameter, 'start', p.(c.parameter), ...
                                    'target', c.target, 'line', c.line); %#ok<AGROW>
    if isnan(p.(c.parameter))
      p.(c.parameter) = 1;
    end
  end
end
if ~isempty(M.files.params)
  p = M.files.params(p);
end
for i = find(derived(:))'
  entry = P(where(i));
  if ~same(values{i}, p.(entry.name))
    error(['tarn:' fn ':derivedParameter'], ['%s: %s is a derived parameter (%s = %s, line %d), computed from ' ...
          'the parameters it uses: override those instead (given %.10g, its definition gives %.10g)'], ...
          caller, entry.name, entry.name, entry.definition, entry.line, values{i}, p.(entry.name));
  end
end
end

function yes = same(a, b)
yes = abs(a - b) <= 1e-10 * max(1, abs(b));
end

function P = parameter_table(M)
% M.parameters; a model compiled without the table has inputs only.
if isfield(M, 'parameters')
  P = M.parameters;
else
  P = struct('name', M.params(:), 'kind', 'input', 'value', NaN, 'used', true, 'line', 0, 'definition', '');
end
end
