function test_households_dynare(work_dir)
% TEST_HOUSEHOLDS_DYNARE  Dynare as the oracle on the economy of
% examples/households.tarn (tests/toolbox/models/households_dynare.mod): Dynare's own
% first-order decision rule, put into the toolbox's solution struct, gives
% through tarn.irf and tarn.moments the impulse responses, covariances and
% autocorrelations that Dynare reports for it; and the toolbox's steady
% state and solution of the example give Dynare's steady state and responses.
copyfile(fullfile(fileparts(mfilename('fullpath')), 'models', 'households_dynare.mod'), work_dir);
here = pwd;
cd(work_dir);
evalin('base', 'dynare households_dynare noclearall nolog');
cd(here);
M_ = evalin('base', 'M_');
oo_ = evalin('base', 'oo_');
names = cellstr(M_.endo_names);

[M, sol] = dynare_solution(M_, oo_);
r = tarn.irf(M, sol, 'eps', 30);
for j = 1:numel(names)
  % Dynare keeps the responses that are not negligible
  field = [names{j} '_eps'];
  if isfield(oo_.irfs, field)
    expect_close(r.(names{j}), oo_.irfs.(field)', ['response of ' names{j}], 1e-10);
  end
end
expect(isfield(oo_.irfs, 'K_eps') && isfield(oo_.irfs, 'c_b_eps'), true, 'Dynare''s responses found');

m = tarn.moments(M, sol);
scale = max(abs(oo_.var(:)));
expect_close(m.cov / scale, oo_.var / scale, 'covariance matrix', 1e-9);
varying = m.variance > 1e-12 * max(m.variance);
autocorr = diag(oo_.autocorr{1});
expect_close(m.autocorr(varying), autocorr(varying), 'autocorrelations', 1e-9);

% The toolbox's own steady state and solution of examples/households.tarn.
repository = fullfile(fileparts(mfilename('fullpath')), '..', '..');
M = tarn.compile(fullfile(repository, 'examples', 'households.tarn'), fullfile(work_dir, 'households'));
params = struct('alpha', 0.36, 'beta', 0.99, 'delta', 0.025, 'phi', 0.01, 'rho', 0.95, 'sigma', 0.01, ...
                'theta_a', 1.6, 'kbar_a', 10, 'theta_b', 2, 'kbar_b', 12);
guess = struct('r', 0.04, 'w', 2, 'K', 20, 'N', 0.6, 'c_a', 1, 'c_b', 1, 'n_a', 0.3, 'n_b', 0.3, ...
               'k_a', 10, 'k_b', 12, 'lam_a', 1, 'lam_b', 1, 'inc_a', 1, 'inc_b', 1, 'U_a', -80, 'U_b', -80);
ss = tarn.steady(M, params, guess);
for j = 1:numel(names)
  expect_close(ss.(names{j}), oo_.steady_state(j), ['steady state of ' names{j}], 1e-8 * max(1, abs(oo_.steady_state(j))));
end
sol = tarn.solve(M, params, ss);
r = tarn.irf(M, sol, 'eps', 30);
for j = 1:numel(names)
  field = [names{j} '_eps'];
  if isfield(oo_.irfs, field)
    expect_close(r.(names{j}), oo_.irfs.(field)', ['toolbox''s response of ' names{j}], 1e-9);
  end
end
m = tarn.moments(M, sol);
[~, rows] = ismember(names, m.vars);
expect_close(m.cov(rows, rows) / scale, oo_.var / scale, 'toolbox''s covariance matrix', 1e-8);
fprintf('households: responses and moments agree with Dynare''s, and so do the toolbox''s steady state and solution\n');
end

% Dynare's decision rule in the toolbox's form: rows in declaration order, the
% states are the predetermined variables, each lagged one period.
function [M, sol] = dynare_solution(M_, oo_)
dr = oo_.dr;
n = M_.endo_nbr;
sol.vars = cellstr(M_.endo_names);
sol.ss = oo_.steady_state;
sol.state_index = dr.order_var(M_.nstatic + (1:M_.nspred));
sol.state_lag = ones(M_.nspred, 1);
sol.state_names = strcat(sol.vars(sol.state_index), '(-1)');
sol.ghx = zeros(n, M_.nspred);
sol.ghx(dr.order_var, :) = dr.ghx;
sol.ghu = zeros(n, M_.exo_nbr);
sol.ghu(dr.order_var, :) = dr.ghu;
sol.shocks = cellstr(M_.exo_names);
sol.sd = sqrt(diag(M_.Sigma_e));
sol.params = struct();
sol.eigenvalues = dr.eigval;
sol.model = M_.fname;
M.name = M_.fname;
M.shocks = struct('name', sol.shocks, 'distribution', 'normal');
end
