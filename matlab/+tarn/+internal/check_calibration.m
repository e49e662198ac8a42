function check_calibration(M, params, ss, caller)
% A model with calibrated parameters is solved only at the parameters that
% tarn.steady returns with its steady state: every calibrated parameter
% given, ss a steady state at them and every target met there. Anything
% else is an error that says so; a model without calibration passes.
if ~isfield(M, 'calibration') || isempty(M.calibration) || ~isstruct(params) || ~isscalar(params)
  return;
end
advice = sprintf('pass the parameters that tarn.steady returns with the steady state: [ss, params] = tarn.steady(M, ...)');
names = {M.calibration.parameter};
missing = setdiff(names, fieldnames(params));
if ~isempty(missing)
  error('tarn:calibration', '%s: the model %s calibrates %s, which the parameters lack; %s', caller, M.name, ...
        strjoin(missing(:)', ', '), advice);
end
S = tarn.internal.system_layout(M);
if ~isstruct(ss) || ~isscalar(ss) || ~all(isfield(ss, S.names)) || ...
   ~all(cellfun(@(name) isnumeric(ss.(name)) && isscalar(ss.(name)) && isreal(ss.(name)), S.names))
  return;   % tarn.solve says what is wrong with ss
end
y = cellfun(@(name) double(ss.(name)), S.names);
data_params = tarn.internal.param_vector(M, params, caller);
data_shocks = tarn.internal.shock_means(M, data_params);
data_vars = tarn.internal.generated_inputs(M, S, y);
data_ss = NaN(numel(M.variables), 1);
plain = ~strcmp({M.variables.role}, 'objective_multiplier');
data_ss(plain) = y(S.position(plain));
tol = 1e-6 * max(1, max(abs(y)));
F = full(M.files.foc(data_params, data_vars, data_shocks));
if ~(isreal(F) && all(abs(F) <= tol))
  error('tarn:calibration', ['%s: ss is not a steady state of the model %s at these parameters (largest ' ...
        'residuals: %s), and the model calibrates %s; %s'], caller, M.name, ...
        tarn.internal.residual_report(M, real(F), 3), strjoin(names, ', '), advice);
end
T = full(M.files.calib(params, data_ss, data_params, data_vars, data_shocks));
missed = find(~(abs(T) <= tol), 1);
if ~isempty(missed)
  c = M.calibration(missed);
  error('tarn:calibration', ['%s: the model %s calibrates %s so that %s (line %d), which these parameters ' ...
        'and ss do not meet (residual %.3g); %s'], caller, M.name, c.parameter, c.target, c.line, T(missed), advice);
end
end
