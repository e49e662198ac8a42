function check_dynare_names()
% CHECK_DYNARE_NAMES  Dynare on the export of tests/dynare/dynare_names.tarn,
% whose names (alpha, beta, theta, e, pi, i, sigma_e, M_) the export lets
% through: Dynare must accept them, find the closed-form steady state
% k = (alpha*beta)^(1/(1-alpha)) and the response of the closed-form policy
% k = alpha*beta*e*k(-1)^alpha to i, dk(t) = alpha*dk(t-1) + k*de(t) with
% de(t) = theta^(t-1)*stderr(i), while sigma_e = 1 - alpha*beta and
% M_ = lam*c = 1 do not move.
global M_ oo_
f = fopen('names_run.mod', 'w');
fprintf(f, '@#include "dynare_names_dynare.mod"\n@#include "dynare_names_dynare_shocks.mod"\n');
fprintf(f, 'steady(tolf=1e-12);\nstoch_simul(order=1, irf=10, noprint, nograph);\n');
fclose(f);
dynare('names_run', 'noclearall', 'nograph', 'nolog');
p = cell2struct(num2cell(M_.params(:)), cellstr(M_.param_names), 1);
k = (p.alpha * p.beta) ^ (1 / (1 - p.alpha));
output = k^p.alpha;
expected = struct('k', k, 'pi', output, 'c', (1 - p.alpha*p.beta) * output, 'e', 1, ...
                  'sigma_e', 1 - p.alpha*p.beta, 'M_', 1);
endo = cellstr(M_.endo_names);
names = fieldnames(expected);
for j = 1:numel(names)
  got = oo_.steady_state(strcmp(endo, names{j}));
  if abs(got - expected.(names{j})) > 1e-10
    error('dynare_names: Dynare''s steady state of %s is %.15g, the closed form %.15g', names{j}, got, ...
          expected.(names{j}));
  end
end
de = sqrt(M_.Sigma_e(1, 1)) * p.theta .^ (0:9);
response = filter(1, [1 -p.alpha], k * de);
if max(abs(oo_.irfs.k_i - response)) > 1e-12
  error('dynare_names: the response of k to i is %s, the closed form %s', mat2str(oo_.irfs.k_i, 6), ...
        mat2str(response, 6));
end
% Dynare keeps no response that stays below 1e-10.
for name = {'sigma_e_i', 'M__i'}
  if isfield(oo_.irfs, name{1}) && max(abs(oo_.irfs.(name{1}))) > 1e-12
    error('dynare_names: %s moves: %s', name{1}, mat2str(oo_.irfs.(name{1}), 6));
  end
end
fprintf('dynare_names: Dynare accepts the names and finds the closed-form steady state and policy\n');
end
