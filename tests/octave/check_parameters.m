function check_parameters(dir, name)
% CHECK_PARAMETERS  Checks NAME_PARAMS.m and NAME_CALIB.m, which tarn
% generated in DIR, against the model description and against finite
% differences: M.parameters lists M.params first, in their order; every
% derived parameter that NAME_PARAMS computes equals its definition evaluated
% as written; at a random point data_TY, data_TP and data_FP of NAME_CALIB
% equal the central differences of the targets and of NAME_FOC's residuals
% with respect to the steady-state values and to each calibrated parameter,
% with the derived parameters recomputed by NAME_PARAMS (so the derivatives
% are total). Correlations name shocks and lie in [-1, 1]; the starting
% values name variables or ratios of objective multipliers.
addpath(dir);
M = feval([name '_MODEL']);
derive = str2func([name '_PARAMS']);
calib = str2func([name '_CALIB']);
foc = str2func([name '_FOC']);
[p_INFO, v_INFO, s_INFO] = feval([name '_INFO']);

n_par = numel(M.params);
names = {M.parameters.name};
expect(numel(names) >= n_par && isequal(names(1:n_par)', M.params(:)), 'M.parameters does not start with M.params');
used = [M.parameters.used];
expect(all(used(1:n_par)) && ~any(used(n_par+1:end)), 'used is not "in M.params"');
expect(all(ismember({M.parameters.kind}, {'value', 'derived', 'calibrated', 'input'})), 'unknown kind');
calibrated = {M.calibration.parameter};
expect(isequal(sort(calibrated(:)), sort(names(strcmp({M.parameters.kind}, 'calibrated'))')), ...
       'M.calibration and the calibrated parameters differ');
for j = 1:numel(M.correlations)
  c = M.correlations(j);
  expect(all(ismember({c.first, c.second}, {M.shocks.name})) && abs(c.value) <= 1, 'correlation');
end
ratios = cellfun(@(m) [m '_ratio'], {M.objective_multipliers.name}, 'UniformOutput', false);
expect(all(ismember(fieldnames(M.initial), [{M.variables.name}, ratios])), 'initial names no variable');

% Given values as the block has them, random ones for the rest.
rand('state', 5);
p = struct();
for i = 1:numel(M.parameters)
  q = M.parameters(i);
  if strcmp(q.kind, 'value')
    p.(q.name) = q.value;
  elseif ~strcmp(q.kind, 'derived')
    p.(q.name) = 0.5 + rand();
  end
end
p = derive(p);
for i = find(strcmp({M.parameters.kind}, 'derived'))
  q = M.parameters(i);
  expected = evaluate_as_written(q.definition, p);
  expect(abs(p.(q.name) - expected) <= 1e-12 * max(1, abs(expected)), ['derived parameter ' q.name]);
end

n_cal = numel(M.calibration);
n_var = numel(M.variables);
n_eq = numel(M.equations);
data_ss = 0.5 + rand(n_var, 1);
data_vars = 0.5 + rand(numel(v_INFO), 1);
data_shocks = 0.5 + rand(numel(s_INFO), 1);
[T, TY, TP, FP] = calib(p, data_ss, vector(M, p), data_vars, data_shocks);
expect(isequal(size(T), [n_cal 1]) && isequal(size(TY), [n_cal n_var]) && isequal(size(TP), [n_cal n_cal]) ...
       && isequal(size(FP), [n_eq n_cal]) && issparse(TY) && issparse(FP), 'sizes of _CALIB''s outputs');

for k = 1:n_var
  h = 1e-6 * max(1, abs(data_ss(k)));
  up = data_ss; up(k) = up(k) + h;
  down = data_ss; down(k) = down(k) - h;
  compare(TY(:, k), (calib(p, up, vector(M, p), data_vars, data_shocks) - ...
                     calib(p, down, vector(M, p), data_vars, data_shocks)) / (2*h), ...
          ['data_TY by ' M.variables(k).name]);
end
for k = 1:n_cal
  c = calibrated{k};
  h = 1e-6 * max(1, abs(p.(c)));
  up = p; up.(c) = up.(c) + h; up = derive(up);
  down = p; down.(c) = down.(c) - h; down = derive(down);
  compare(TP(:, k), (calib(up, data_ss, vector(M, up), data_vars, data_shocks) - ...
                     calib(down, data_ss, vector(M, down), data_vars, data_shocks)) / (2*h), ['data_TP by ' c]);
  compare(FP(:, k), (foc(vector(M, up), data_vars, data_shocks) - ...
                     foc(vector(M, down), data_vars, data_shocks)) / (2*h), ['data_FP by ' c]);
end
fprintf('%s: %d parameters (%d derived, %d calibrated), the derivatives of _CALIB agree\n', name, ...
        numel(names), sum(strcmp({M.parameters.kind}, 'derived')), n_cal);
end

% data_params as _FOC takes them.
function v = vector(M, p)
v = cellfun(@(name) p.(name), M.params(:));
end

% A definition of numbers, parameters and functions reads as MATLAB too.
function value = evaluate_as_written(definition, p)
fields = fieldnames(p);
for k = 1:numel(fields)
  eval([fields{k} ' = p.(fields{k});']);
end
value = eval(definition);
end

function compare(exact, approx, what)
err = full(abs(exact - approx)) ./ max(1, abs(approx));
if any(err > 1e-6)
  error('check_parameters:failed', '%s differs from the finite difference by %g', what, max(err));
end
end

function expect(ok, what)
if ~ok
  error('check_parameters:failed', 'parameters: %s', what);
end
end
