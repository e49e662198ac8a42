% RBC_SWEEP  The RBC example solved over a grid of 64 parameter values on
% parallel workers: the standard deviation of output for 8 persistences rho
% of productivity and 8 weights theta of leisure, each point an independent
% tarn.steady + tarn.solve (examples/parameter_sweep.m).
%
% Needs the toolbox on the path and, in Octave, the parallel package
% (Debian's octave-parallel, installed by scripts/install-deps.sh):
%   addpath(fullfile(PREFIX, 'share', 'tarn', 'matlab'));  run('examples/rbc_sweep.m')
% Set `workers` first to use another number of processes (default 4), and
% `out` to write the model's files elsewhere than out/.

repository = fileparts(fileparts(mfilename('fullpath')));
addpath(fullfile(repository, 'examples'));
if ~exist('out', 'var')
  out = fullfile(repository, 'out');
end
if ~exist(out, 'dir')
  mkdir(out);
end
if ~exist('workers', 'var')
  workers = 4;
end

M = tarn.compile(fullfile(repository, 'examples', 'rbc.tarn'), fullfile(out, 'rbc'));
params = struct('alpha', 0.36, 'beta', 0.99, 'delta', 0.025, 'theta', 1.8, 'rho', 0.95, 'sigma', 0.01);
guess = struct('c', 1, 'k', 10, 'n', 0.3, 'y', 1, 'z', 1);
rhos = linspace(0.6, 0.97, 8);
thetas = linspace(1, 3, 8);
[rho_grid, theta_grid] = ndgrid(rhos, thetas);
points = num2cell(struct('rho', num2cell(rho_grid), 'theta', num2cell(theta_grid)));

start = tic;
results = parameter_sweep(M, params, guess, points, workers);
seconds = toc(start);

fprintf('standard deviation of output, in percent of its steady state (%d points, %d workers, %.2f s):\n', ...
        numel(points), workers, seconds);
fprintf('  rho \\ theta');
fprintf('%8.2f', thetas);
fprintf('\n');
for i = 1:numel(rhos)
  fprintf('  %10.3f ', rhos(i));
  for j = 1:numel(thetas)
    point = results(i, j);
    if point.info.code ~= 0
      fprintf('%8s', 'failed');
    else
      m = tarn.moments(M, point.sol);
      y = strcmp(m.vars, 'y');
      fprintf('%8.3f', 100 * m.std(y) / point.ss.y);
    end
  end
  fprintf('\n');
end
