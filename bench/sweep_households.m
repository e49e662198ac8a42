function sweep_households(N, count, workers, work)
% SWEEP_HOUSEHOLDS  Times a parameter sweep, tarn.steady + tarn.solve at
% COUNT values of the discount factor beta (0.97 ... 0.99), on the economy
% of examples/households.tarn with N kinds of household, by
% examples/parameter_sweep.m on every number of WORKERS; model files go to
% WORK. Every run must give the same solutions. The toolbox and examples/
% must be on the path.
[tarn_file, ~, params, guess] = households_economy(N, work);
M = tarn.compile(tarn_file, fullfile(work, sprintf('households%d', N)));
points = num2cell(struct('beta', num2cell(linspace(0.97, 0.99, count))));
fprintf('\nparameter sweep: %d points of beta on %d households\n', count, N);
reference = [];
for w = workers(:)'
  start = tic;
  results = parameter_sweep(M, params, guess, points, w);
  seconds = toc(start);
  solved = sum(arrayfun(@(r) r.info.code == 0, results));
  fprintf('  %d worker(s): %.2f s (%.3f s a point), %d of %d points solved\n', w, seconds, seconds / count, ...
          solved, count);
  if isempty(reference)
    reference = results;
  elseif ~isequal(results, reference)
    error('the sweep on %d workers differs from the one on %d', w, workers(1));
  end
end
end
