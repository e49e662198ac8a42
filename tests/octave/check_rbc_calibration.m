function check_rbc_calibration(dir)
% CHECK_RBC_CALIBRATION  The calibration of examples/rbc.tarn against its
% closed form. The conditions for c and n give n/(1-n) = (1-alpha)*(y/n) /
% (theta*c/n), where y/n and c/n follow from the Euler equation alone (see
% rbc_steady_state_by_hand); so hours of n = 1/3 need
% theta = (1-alpha)*(y/n)*(1-n)/((c/n)*n). At that theta the
% hand-derived steady state has n = 1/3, rbc_FOC vanishes there and so does
% the target of rbc_CALIB; theta 1% off leaves both residuals.
addpath(dir);
M = rbc_MODEL();
p = struct();
for i = 1:numel(M.parameters)
  p.(M.parameters(i).name) = M.parameters(i).value;
end
expect(strcmp(M.parameters(strcmp({M.parameters.name}, 'theta')).kind, 'calibrated'), 'theta is not calibrated');
expect(isequal({M.calibration.parameter}, {'theta'}), 'the calibration is not theta''s');
n = 1/3;
R = 1/p.beta - 1 + p.delta;
kn = (p.alpha / R) ^ (1 / (1 - p.alpha));
yn = kn^p.alpha;
cn = yn - p.delta*kn;
p.theta = (1 - p.alpha) * yn * (1 - n) / (cn * n);
p = rbc_PARAMS(p);
ss = rbc_steady_state_by_hand(p);
expect(abs(ss.n - n) < 1e-12, 'the closed-form theta does not give n = 1/3');

[foc_residuals, target] = residuals(M, p, ss);
expect(max(abs(foc_residuals)) < 1e-10 && abs(target) < 1e-12, ...
       'rbc_FOC or the target of rbc_CALIB do not vanish at the closed-form steady state');
off = p;
off.theta = 1.01 * p.theta;
foc_residuals = residuals(M, off, ss);
expect(max(abs(foc_residuals)) > 1e-4, 'rbc_FOC does not depend on theta');
fprintf('rbc: the calibrated theta %.10g meets n = 1/3 at the closed-form steady state\n', p.theta);
end

function [foc_residuals, target] = residuals(M, p, ss)
[p_INFO, v_INFO, s_INFO] = rbc_INFO();
data_params = cellfun(@(name) p.(name), M.params(:));
data_vars = zeros(numel(v_INFO), 1);
for j = 1:numel(v_INFO)
  name = v_INFO{j}{1}(3:end);
  if strcmp(name, 'lam_U')
    data_vars(j) = p.beta ^ v_INFO{j}{2};
  else
    data_vars(j) = ss.(name);
  end
end
data_shocks = zeros(numel(s_INFO), 1);
foc_residuals = rbc_FOC(data_params, data_vars, data_shocks);
data_ss = cellfun(@(name) value_of(ss, p, name), {M.variables.name})';
target = rbc_CALIB(p, data_ss, data_params, data_vars, data_shocks);
end

function value = value_of(ss, p, name)
if strcmp(name, 'lam_U')
  value = 1;
else
  value = ss.(name);
end
end

function expect(ok, what)
if ~ok
  error('check_rbc_calibration:failed', 'rbc calibration: %s', what);
end
end
