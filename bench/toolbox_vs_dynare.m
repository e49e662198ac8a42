function toolbox_vs_dynare(sizes, work, dynare_max)
% TOOLBOX_VS_DYNARE  Times the whole job, tarn.steady + tarn.solve +
% tarn.irf, against Dynare's steady + stoch_simul(order=1) on the economy of
% examples/households.tarn with N kinds of household (households_economy),
% for every N in SIZES; model files go to WORK. Dynare runs for N up to
% DYNARE_MAX (default 300; it takes minutes at N = 300 and hours beyond) and
% is skipped with a message when it is not installed. The toolbox must be on
% the path. Both start from the same guess; their steady states and impulse
% responses of aggregate capital are compared, the profiler says where the
% toolbox's time goes, and a table at the end gives every part and the
% growth exponent of each from one size to the next.
if nargin < 3
  dynare_max = 300;
end
times = zeros(0, 7);
for N = sizes(:)'
  [tarn_file, mod_file, params, guess] = households_economy(N, work);
  out = fullfile(work, sprintf('households%d', N));
  fprintf('\n%d households: %d equations in the model file\n', N, 7 * N + 7);

  start = tic;
  tarn.compile(tarn_file, out);
  t_compile = toc(start);
  start = tic;
  M = tarn.load_model(out);
  t_load = toc(start);
  % Timed under the profiler, whose cost is small here: the time goes to
  % built-in linear algebra.
  profile clear;
  profile on;
  start = tic;
  ss = tarn.steady(M, params, guess);
  t_steady = toc(start);
  start = tic;
  sol = tarn.solve(M, params, ss);
  t_solve = toc(start);
  start = tic;
  r = tarn.irf(M, sol, 'eps', 20);
  t_irf = toc(start);
  profile off;
  t_job = t_steady + t_solve + t_irf;
  fprintf(['  toolbox: compile and load %.2f s, load again %.2f s (neither counted); steady %.2f s, ' ...
           'solve %.2f s (%s), irf %.2f s; the job %.2f s\n'], t_compile, t_load, t_steady, t_solve, ...
          sol.method, t_irf, t_job);
  profile_report('toolbox''s steady + solve + irf');
  times(end + 1, :) = [N, t_load, t_steady, t_solve, t_irf, t_job, NaN];  %#ok<AGROW>

  if ~exist('dynare', 'file')
    fprintf('  Dynare: not installed, skipped\n');
    continue;
  end
  if N > dynare_max
    fprintf('  Dynare: skipped above %d households (set DYNARE_MAX_N to run it)\n', dynare_max);
    continue;
  end
  profile clear;
  profile on;
  [d_steady, d_solve, d_total, d_ss, d_irf] = run_dynare(mod_file, 20);
  profile off;
  fprintf('  Dynare:  steady %.2f s, stoch_simul %.2f s, steady + stoch_simul %.2f s (whole run with preprocessing %.2f s)\n', ...
          d_steady, d_solve, d_steady + d_solve, d_total);
  profile_report('whole Dynare run');
  fprintf('  toolbox / Dynare (the job against steady + stoch_simul): %.3f\n', t_job / (d_steady + d_solve));
  times(end, 7) = d_steady + d_solve;

  names = fieldnames(d_ss);
  gap = max(cellfun(@(v) abs(ss.(v) - d_ss.(v)) / max(1, abs(d_ss.(v))), names));
  irf_gap = max(abs(r.K - d_irf)) / max(abs(d_irf));
  fprintf('  agreement: steady states %.1e (largest relative gap, %d variables), response of K %.1e\n', ...
          gap, numel(names), irf_gap);
end
report_table(times);
end

% Every part's time by size, and the growth exponents log(t2/t1)/log(N2/N1)
% of each from one size to the next.
function report_table(times)
fprintf('\n%8s %9s %9s %9s %9s %9s %11s\n', 'N', 'load', 'steady', 'solve', 'irf', 'job', 'Dynare');
for i = 1:size(times, 1)
  fprintf('%8d %9.2f %9.2f %9.2f %9.2f %9.2f %11.2f\n', times(i, :));
end
if size(times, 1) > 1
  fprintf('growth exponents:\n%8s %9s %9s %9s %9s %9s\n', 'N', 'load', 'steady', 'solve', 'irf', 'job');
  for i = 2:size(times, 1)
    exponent = log(times(i, 2:6) ./ times(i - 1, 2:6)) / log(times(i, 1) / times(i - 1, 1));
    fprintf('%3d-%-4d %9.2f %9.2f %9.2f %9.2f %9.2f\n', times(i - 1, 1), times(i, 1), exponent);
  end
end
end

% Runs the Dynare model; returns the times of steady and stoch_simul, of the
% whole run, the steady state by variable and the response of K to eps.
function [t_steady, t_solve, t_total, ss, response] = run_dynare(mod_file, T)
[folder, base] = fileparts(mod_file);
here = pwd;
cd(folder);
start = tic;
evalin('base', sprintf('dynare %s noclearall nolog', base));
t_total = toc(start);
cd(here);
t_steady = evalin('base', 'bench_steady');
t_solve = evalin('base', 'bench_solve');
M_ = evalin('base', 'M_');
oo_ = evalin('base', 'oo_');
options_ = evalin('base', 'options_');
names = cellstr(M_.endo_names);
ss = cell2struct(num2cell(oo_.steady_state), names, 1);
% the response to a one-standard-deviation eps, through Dynare's decision rule
e = sqrt(M_.Sigma_e);
y = irf(M_, options_, oo_.dr, e, T, 1, 1, 1);
response = y(strcmp(names, 'K'), :)';
end
