function steady_households(sizes, work)
% STEADY_HOUSEHOLDS  tarn.steady on the N-household economy compiled into
% WORK as households<N>, for every N in SIZES: from no guess and from a
% guess (c = 0.8, k = 10, n = 0.3 for every household), the second of two
% runs each (the first parses the generated files), with the time of each
% part, the iterations and evaluations, and the time of one evaluation of
% the residuals and of the Jacobian.
params = struct('alpha', 0.36, 'beta', 0.99, 'delta', 0.025, 'theta', 1.8, 'rho', 0.95, 'sigma', 0.01);
for N = sizes(:)'
  M = tarn.load_model(fullfile(work, sprintf('households%d', N)));
  guess = struct();
  for i = 0:N - 1
    guess.(sprintf('c%d', i)) = 0.8;
    guess.(sprintf('k%d', i)) = 10;
    guess.(sprintf('n%d', i)) = 0.3;
  end
  fprintf('\n%d households: %d equations\n', N, numel(M.equations));
  starts = {struct(), guess};
  labels = {'no guess', 'guess'};
  for s = 1:2
    tarn.steady(M, params, starts{s});
    started = tic;
    [~, ~, info] = tarn.steady(M, params, starts{s});
    total = toc(started);
    t = info.time;
    fprintf(['  %-8s %6.2f s: parameters %.2f, decomposition %.2f, start %.2f, Newton %.2f, ' ...
             'continuation %.2f; %d blocks, %d iterations, %d residual and %d Jacobian evaluations\n'], ...
            labels{s}, total, t.parameters, t.decomposition, t.start, t.newton, t.continuation, ...
            info.blocks, info.iterations, info.residual_evaluations, info.jacobian_evaluations);
  end
  data_params = cellfun(@(name) params.(name), M.params(:));
  data_vars = 0.5 + rand(numel(M.files.column_index), 1) * 0.1;
  data_shocks = zeros(numel(M.shocks), 1);
  M.files.foc(data_params, data_vars, data_shocks);
  started = tic;
  M.files.foc(data_params, data_vars, data_shocks);
  t_foc = toc(started);
  started = tic;
  M.files.jac(data_params, data_vars, data_shocks, ones(M.files.n_E, 1));
  t_jac = toc(started);
  fprintf('  one evaluation: residuals %.3f s, Jacobian %.3f s\n', t_foc, t_jac);
end
end
