function check_dynare_example()
% CHECK_DYNARE_EXAMPLE  examples/rbc_dynare.mod, run as it stands in the folder
% of the exported rbc_model files: Dynare calibrates theta to hours of 1/3
% and finds the closed-form theta and the steady state of the hand
% derivation there (tests/octave/rbc_steady_state_by_hand.m), and the
% response of productivity to its shock, sigma*rho^(t-1) to first order.
global M_ oo_
addpath(fullfile(fileparts(mfilename('fullpath')), '..', 'octave'));
dynare('rbc_dynare', 'noclearall', 'nograph', 'nolog');
p = cell2struct(num2cell(M_.params(:)), cellstr(M_.param_names), 1);
% theta from n = 1/3 (see tests/octave/check_rbc_calibration.m)
n = 1/3;
R = 1/p.beta - 1 + p.delta;
kn = (p.alpha / R) ^ (1 / (1 - p.alpha));
yn = kn^p.alpha;
cn = yn - p.delta*kn;
p.theta = (1 - p.alpha) * yn * (1 - n) / (cn * n);
hand = rbc_steady_state_by_hand(p);
hand = rmfield(hand, 'lam_U_ratio');
hand.theta = p.theta;
names = fieldnames(hand);
for i = 1:numel(names)
  j = find(strcmp(cellstr(M_.endo_names), names{i}));
  % Dynare's steady stops at a residual of about 1e-5; U = u/(1-beta) magnifies it.
  if abs(oo_.steady_state(j) - hand.(names{i})) > 1e-4 * max(1, abs(hand.(names{i})))
    error('rbc_dynare: steady state of %s is %.10g, hand-derived %.10g', names{i}, ...
          oo_.steady_state(j), hand.(names{i}));
  end
end
expected = p.sigma * p.rho .^ (0:numel(oo_.irfs.z_eps) - 1);
if max(abs(oo_.irfs.z_eps - expected)) > 1e-12
  error('rbc_dynare: the response of z to eps is not sigma*rho^(t-1)');
end
fprintf('rbc_dynare: the example calibrates theta to %.6g and finds the hand-derived steady state\n', p.theta);
end
