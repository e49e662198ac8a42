% RBC_SWEEP  The RBC example solved over a grid of 64 parameter values on
% parallel workers: the standard deviation of output for 8 persistences rho
% of productivity and 8 discount factors beta, each point an independent
% tarn.steady + tarn.solve (examples/parameter_sweep.m) with the other
% parameters of the model file and the weight of leisure theta calibrated
% anew at each point, so that hours stay at 1/3.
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
rhos = linspace(0.6, 0.97, 8);
betas = linspace(0.95, 0.995, 8);
[rho_grid, beta_grid] = ndgrid(rhos, betas);
points = num2cell(struct('rho', num2cell(rho_grid), 'beta', num2cell(beta_grid)));

start = tic;
results = parameter_sweep(M, struct(), struct(), points, workers);
seconds = toc(start);

fprintf('standard deviation of output, in percent of its steady state (%d points, %d workers, %.2f s):\n', ...
        numel(points), workers, seconds);
fprintf('  rho \\ beta ');
fprintf('%8.3f', betas);
fprintf('\n');
for i = 1:numel(rhos)
  fprintf('  %10.3f ', rhos(i));
  for j = 1:numel(betas)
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
