function check_dynare_calibration()
% CHECK_DYNARE_CALIBRATION  Dynare on the export of tests/models/calibrated.tarn,
% run as a user runs it: the two includes, steady, stoch_simul. Two regions,
% each the RBC of examples/rbc.tarn: theta_a is calibrated to hours of 1/3 in
% region a, theta_b = ratio*theta_a follows it, and psi (delta = psi/J) to an
% investment share delta*k_a/y_a of `share`. With beta = 1/(1+r) the Euler
% equation gives k/y = alpha/(r + delta), so the share needs
% delta = share*r/(alpha - share); theta_a has the closed form of
% check_rbc_calibration. Dynare's steady must find these parameters and the
% hand-derived steady state of both regions (rbc_steady_state_by_hand), and
% the shocks' covariance must hold their correlation of 0.3.
global M_ oo_
addpath(fullfile(fileparts(mfilename('fullpath')), '..', 'octave'));
f = fopen('calibrated_run.mod', 'w');
fprintf(f, '@#include "calibrated_dynare.mod"\n@#include "calibrated_dynare_shocks.mod"\n');
fprintf(f, 'steady(tolf=1e-12);\nstoch_simul(order=1, irf=20, noprint, nograph);\n');
fclose(f);
dynare('calibrated_run', 'noclearall', 'nograph', 'nolog');
p = cell2struct(num2cell(M_.params(:)), cellstr(M_.param_names), 1);
delta = p.share * p.r / (p.alpha - p.share);
n = 1/3;
kn = (p.alpha / (p.r + delta)) ^ (1 / (1 - p.alpha));
yn = kn^p.alpha;
cn = yn - delta*kn;
theta_a = (1 - p.alpha) * yn * (1 - n) / (cn * n);
expected = struct('theta_a', theta_a, 'psi', p.J * delta);
for region = {'a', 'b'}
  theta = theta_a * (1 + (p.ratio - 1) * strcmp(region{1}, 'b'));
  hand = rbc_steady_state_by_hand(struct('alpha', p.alpha, 'beta', 1/(1 + p.r), 'delta', delta, 'theta', theta));
  for name = {'U', 'c', 'k', 'lam', 'n', 'y', 'z'}
    expected.([name{1} '_' region{1}]) = hand.(name{1});
  end
end
names = fieldnames(expected);
endo = cellstr(M_.endo_names);
for i = 1:numel(names)
  got = oo_.steady_state(strcmp(endo, names{i}));
  if abs(got - expected.(names{i})) > 1e-8 * max(1, abs(expected.(names{i})))
    error('calibrated: Dynare''s steady state of %s is %.15g, the closed form %.15g', names{i}, got, ...
          expected.(names{i}));
  end
end
exo = cellstr(M_.exo_names);
a = find(strcmp(exo, 'eps_a'));
b = find(strcmp(exo, 'eps_b'));
Sigma = p.sigma^2 * [1 0.3; 0.3 1];
if max(max(abs(M_.Sigma_e([a b], [a b]) - Sigma))) > 1e-15
  error('calibrated: M_.Sigma_e is %s, expected %s', mat2str(M_.Sigma_e, 6), mat2str(Sigma, 6));
end
fprintf('calibrated: Dynare finds theta_a = %.10g, psi = %.10g and the closed-form steady state\n', ...
        expected.theta_a, expected.psi);
end
