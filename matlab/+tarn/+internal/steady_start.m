function [u, given] = steady_start(M, Z, guess)
% The starting values of the unknowns of the steady-state system Z: the
% caller's guess (a struct by unknown name: a variable, an objective
% multiplier's ratio <mu>_ratio or a calibrated parameter), else the model
% file's `initial` values (M.initial), else a calibrated parameter's
% starting value, else 1. `given` marks the unknowns whose start the guess,
% the file or the calibration gives.
n_u = numel(Z.names);
u = ones(n_u, 1);
given = false(n_u, 1);
for j = 1:Z.n_cal
  if isfinite(Z.calibrated(j).start)
    u(Z.n + j) = Z.calibrated(j).start;
    given(Z.n + j) = true;
  end
end
if isfield(M, 'initial') && isstruct(M.initial)
  [u, given] = apply(M, Z, u, given, M.initial, 'the initial value');
end
if isempty(guess) && ~isstruct(guess)
  guess = struct();
end
if ~isstruct(guess) || ~isscalar(guess)
  error('tarn:steady:badGuess', 'tarn.steady: the guess must be a scalar struct by variable name; given %s', ...
        tarn.internal.describe_value(guess));
end
[u, given] = apply(M, Z, u, given, guess, 'the guess');
end

function [u, given] = apply(M, Z, u, given, values, source)
names = fieldnames(values);
[known, k] = ismember(names, Z.names);
if ~all(known)
  name = names{find(~known, 1)};
  mu = strcmp({M.variables.name}, name) & strcmp({M.variables.role}, 'objective_multiplier');
  if any(mu)
    error('tarn:steady:badGuess', ['tarn.steady: %s (in %s) is an objective multiplier, normalised ' ...
          'to 1; guess its ratio %s_ratio instead, if at all'], name, strrep(source, ' value', ' block'), name);
  end
  error('tarn:steady:badGuess', 'tarn.steady: %s names %s, which is not a variable of the model %s', ...
        strrep(source, ' value', ' block'), name, M.name);
end
given_values = struct2cell(values);
scalar = cellfun(@(v) isnumeric(v) && isscalar(v) && isreal(v) && isfinite(v), given_values);
if ~all(scalar)
  bad = find(~scalar, 1);
  error('tarn:steady:badGuess', 'tarn.steady: %s for %s must be a real finite scalar; given %s', source, ...
        names{bad}, tarn.internal.describe_value(given_values{bad}));
end
u(k) = cellfun(@double, given_values);
given(k) = true;
end
