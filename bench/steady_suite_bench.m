function steady_suite_bench(repository, work)
% STEADY_SUITE_BENCH  tarn.steady against Dynare's steady on TARN's export,
% model by model of the steady-state suite (steady_suite), from no guess
% (Dynare without initval: zeros) and from every variable at 1. A run
% converges when it returns a steady state: tarn.steady within its
% tolerance (1e-10), Dynare's steady within its own (1e-5 by default);
% "same" says whether Dynare's answer is tarn.steady's to 1e-4 ("other": a
% different solution of the equations). A model that the export cannot
% write is timed for TARN only. Times leave out parsing: Dynare's its
% preprocessing, TARN's the first call of the generated functions.
state = warning('off', 'all');
restore = onCleanup(@() warning(state));
suite = steady_suite();
driver = fullfile(fileparts(fileparts(which('tarn.steady'))), '..', '..', '..', 'bin', 'tarn');
starts = {'none', 'ones'};
fprintf('%-22s %-28s %-28s\n', '', 'no guess (Dynare: zeros)', 'all ones');
fprintf('%-22s %-9s %-18s %-9s %-18s\n', 'model', 'TARN', 'Dynare', 'TARN', 'Dynare');
converged = zeros(2, 2);   % start, solver
seconds = zeros(2, 2);
for i = 1:size(suite, 1)
  [~, name] = fileparts(suite{i, 1});
  model = fullfile(repository, suite{i, 1});
  folder = fullfile(work, name);
  mkdir(folder);
  status = system(sprintf('"%s" --dynare "%s" "%s" >/dev/null 2>&1', driver, model, fullfile(folder, name)));
  if status ~= 0
    system(sprintf('"%s" "%s" "%s" >/dev/null 2>&1', driver, model, fullfile(folder, name)));
  end
  M = tarn.load_model(fullfile(folder, name));
  fprintf('%-22s', name);
  tarn_runs = cell(2, 3);
  for s = 1:2
    [tarn_runs{s, :}] = run_tarn(M, suite{i, 2}, starts{s});
  end
  for s = 1:2
    [ok_t, time_t, ss] = tarn_runs{s, :};
    if status == 0
      [ok_d, time_d, same] = run_dynare(folder, name, suite{i, 2}, starts{s}, ok_t, ss);
    else
      [ok_d, time_d, same] = deal(false, NaN, ' (no export)');
    end
    fprintf(' %-9s %-18s', outcome(ok_t, time_t), [outcome(ok_d, time_d) same]);
    converged(s, :) = converged(s, :) + [ok_t, ok_d];
    ok = [ok_t, ok_d] == 1;
    times = [time_t, time_d];
    seconds(s, ok) = seconds(s, ok) + times(ok);
  end
  fprintf('\n');
end
for s = 1:2
  fprintf('%s: TARN converged on %d of %d models (%.2f s for those), Dynare on %d (%.2f s)\n', starts{s}, ...
          converged(s, 1), size(suite, 1), seconds(s, 1), converged(s, 2), seconds(s, 2));
end
end

function [ok, time, ss] = run_tarn(M, inputs, start)
guess = struct();
if strcmp(start, 'ones')
  S = tarn.internal.system_layout(M);
  for j = 1:numel(S.names)
    guess.(S.names{j}) = 1;
  end
end
% The second of two runs: the first parses the generated files.
ss = struct();
for run = 1:2
  started = tic;
  try
    ss = tarn.steady(M, inputs, guess);
    ok = true;
  catch
    ok = false;
  end
  time = toc(started);
end
end

function [ok, time, same] = run_dynare(folder, name, inputs, start, tarn_ok, ss)
% Dynare's steady on the export, its time taken inside the .mod file.
runner = sprintf('%s_%s', name, start);
declared = regexp(fileread(fullfile(folder, [name '_dynare.mod'])), '(?m)^var ([^;]*);', 'tokens', 'once');
variables = strsplit(strtrim(regexprep(declared{1}, '\s+', ' ')), ' ');
f = fopen(fullfile(folder, [runner '.mod']), 'w');
fprintf(f, '@#include "%s_dynare.mod"\n', name);
given = fieldnames(inputs);
for j = 1:numel(given)
  fprintf(f, '%s = %.17g;\n', given{j}, inputs.(given{j}));
end
fprintf(f, '@#include "%s_dynare_shocks.mod"\n', name);
if strcmp(start, 'ones')
  fprintf(f, 'initval;\n');
  fprintf(f, '  %s = 1;\n', variables{:});
  fprintf(f, 'end;\n');
end
fprintf(f, 'bench_start = tic;\nsteady;\nbench_time = toc(bench_start);\n');
fclose(f);
here = cd(folder);
back = onCleanup(@() cd(here));
same = '';
try
  evalc('dynare(runner, ''noclearall'', ''nograph'', ''nolog'')');
  ok = true;
  time = evalin('base', 'bench_time');
  if tarn_ok
    M_ = evalin('base', 'M_');
    oo_ = evalin('base', 'oo_');
    endo = cellstr(M_.endo_names(1:M_.orig_endo_nbr, :));
    gap = 0;
    for j = 1:numel(endo)
      if isfield(ss, endo{j})
        gap = max(gap, abs(oo_.steady_state(j) - ss.(endo{j})) / max(1, abs(ss.(endo{j}))));
      end
    end
    if gap <= 1e-4
      same = ' same';
    else
      same = ' other';
    end
  end
catch
  ok = false;
  time = Inf;
end
end

function text = outcome(ok, time)
if ok
  text = sprintf('%.3f s', time);
elseif isnan(time)
  text = '-';
else
  text = 'failed';
end
end
