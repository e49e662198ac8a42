function perfect_foresight_vs_dynare(work)
% PERFECT_FORESIGHT_VS_DYNARE  Times tarn.perfect_foresight against Dynare's
% perfect_foresight_solver on the models rbc and households100 compiled in
% WORK (by bench/perfect_foresight.sh, with their Dynare exports): the RBC
% over 100, 1000 and 10000 periods after a productivity shock of 0.1 in
% period 1, the 100 households over 200 periods after a shock to each in
% period 1. Both start from the toolbox's steady state with their default
% tolerances; the largest gap between the paths is reported relative to
% the largest deviation from the steady state. The toolbox must be on the
% path; Dynare is skipped with a message when it is not installed.
cases = struct('model', {'rbc', 'rbc', 'rbc', 'households100'}, 'T', {100, 1000, 10000, 200});
for j = 1:numel(cases)
  name = cases(j).model;
  T = cases(j).T;
  M = tarn.load_model(fullfile(work, name));
  [params, guess, shocks] = economy(M);
  ss = tarn.steady(M, params, guess);
  profiling = j == 3;
  if profiling
    profile clear;
    profile on;
  end
  start = tic;
  [p, info] = tarn.perfect_foresight(M, params, T, 'shocks', shocks, 'guess', ss);
  t_tarn = toc(start);
  if profiling
    profile off;
  end
  fprintf('\n%s, T = %d (%d equations per period): tarn.perfect_foresight %.2f s, %d Newton iterations\n', ...
          name, T, numel(M.equations), t_tarn, info.iterations);
  if profiling
    profile_report('toolbox''s perfect foresight');
  end
  if ~exist('dynare', 'file')
    fprintf('  Dynare: not installed, skipped\n');
    continue;
  end
  [t_solver, t_total, path, names] = run_dynare(work, name, params, ss, shocks, T);
  gap = 0;
  largest = 0;
  for i = 1:numel(names)
    deviation = path(i, :)' - ss.(names{i});
    gap = max(gap, max(abs(p.(names{i}) - path(i, :)')));
    largest = max(largest, max(abs(deviation)));
  end
  fprintf('  Dynare: perfect_foresight_solver %.2f s (whole run with preprocessing %.2f s)\n', t_solver, t_total);
  fprintf('  toolbox / Dynare: %.2f; paths agree to %.1e of the largest deviation\n', t_tarn / t_solver, gap / largest);
end
end

% Parameters, a steady-state guess and the shocks in period 1 of the
% household economy of bench/households.sh with M.shocks households.
function [params, guess, shocks] = economy(M)
params = struct('alpha', 0.36, 'beta', 0.99, 'delta', 0.025, 'theta', 1.8, 'rho', 0.95, 'sigma', 0.01);
N = numel(M.shocks);
guess = struct();
shocks = struct();
for i = 0:N - 1
  h = sprintf('%d', i);
  guess.(['c' h]) = 0.9;
  guess.(['k' h]) = 12;
  guess.(['n' h]) = 0.32;
  guess.(['z' h]) = 1;
  guess.(['lam' h]) = 1.1;
  guess.(['U' h]) = -80;
  shocks.(['e' h]) = 0.1 - 0.08 * i / max(1, N - 1);
end
end

% Runs Dynare's perfect foresight solver on the export of NAME from the
% steady state ss; returns the solver's time, the whole run's time and the
% paths of Dynare's variables (one row each, periods 1..T).
function [t_solver, t_total, path, names] = run_dynare(work, name, params, ss, shocks, T)
runner = sprintf('%s_pf%d', name, T);
f = fopen(fullfile(work, [runner '.mod']), 'w');
fprintf(f, '@#include "%s_dynare.mod"\n', name);
pnames = fieldnames(params);
for j = 1:numel(pnames)
  fprintf(f, '%s = %.17g;\n', pnames{j}, params.(pnames{j}));
end
fprintf(f, 'initval;\n');
vnames = fieldnames(ss);
for j = 1:numel(vnames)
  if isempty(regexp(vnames{j}, '_ratio$', 'once'))
    fprintf(f, '  %s = %.17g;\n', vnames{j}, ss.(vnames{j}));
  end
end
fprintf(f, 'end;\nsteady;\nshocks;\n');
snames = fieldnames(shocks);
for j = 1:numel(snames)
  fprintf(f, 'var %s; periods 1; values %.17g;\n', snames{j}, shocks.(snames{j}));
end
fprintf(f, 'end;\nperfect_foresight_setup(periods=%d);\n', T);
fprintf(f, 'bench_start = tic;\nperfect_foresight_solver;\nbench_solver = toc(bench_start);\n');
fclose(f);
here = pwd;
cd(work);
start = tic;
evalin('base', sprintf('dynare %s noclearall nolog nograph', runner));
t_total = toc(start);
cd(here);
t_solver = evalin('base', 'bench_solver');
M_ = evalin('base', 'M_');
oo_ = evalin('base', 'oo_');
names = cellstr(M_.endo_names(1:M_.orig_endo_nbr, :));
path = oo_.endo_simul(1:M_.orig_endo_nbr, M_.maximum_lag + (1:T));
end
