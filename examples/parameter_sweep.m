function results = parameter_sweep(M, params, guess, points, workers)
% PARAMETER_SWEEP  The steady state and first-order solution of a model at
% every point of a parameter grid, on parallel workers.
%   results = parameter_sweep(M, params, guess, points, workers) runs
%   tarn.steady and tarn.solve for every entry of the cell array `points`,
%   each a struct of the parameters that change from `params` (the others
%   keep their values), all starting from `guess`. `workers` processes run
%   the points at once (default 1): Octave's parcellfun (the parallel
%   package, Debian's octave-parallel) or MATLAB's parfor (the Parallel
%   Computing Toolbox; without it parfor runs the points one by one). The
%   toolbox keeps no state between calls, so the points are independent.
%   A point that fails does not stop the sweep: results(i) has the fields
%   params (the parameters of point i), ss and sol (empty on failure) and
%   info (code 0 on success; otherwise the failure of tarn.solve, or code
%   -1 and the error of tarn.steady).
%
%   Example:
%     M = tarn.compile('examples/rbc.tarn', 'out/rbc');
%     points = num2cell(struct('rho', num2cell(linspace(0.5, 0.99, 64))));
%     results = parameter_sweep(M, struct(), struct(), points, 4);
%
%   Workers find the model's generated functions by the path, so the
%   model's folder is on the path while they run (MATLAB passes the path on
%   to its pool's workers), and so must be this function's.
%
%   See also tarn.steady, tarn.solve, rbc_sweep.
if nargin < 5
  workers = 1;
end
solve_point = @(point) solve_at(M, merged(params, point), guess);
if workers > 1 && ~any(strcmp([strsplit(path, pathsep), {pwd}], M.files.folder))
  addpath(M.files.folder);
  restore = onCleanup(@() rmpath(M.files.folder));
end
if exist('OCTAVE_VERSION', 'builtin') && workers > 1
  % A worker of parcellfun finds functions by the path only (no
  % subfunction), so each runs its point through this function.
  pkg('load', 'parallel');
  one_point = @(point) parameter_sweep(M, params, guess, {point}, 1);
  results = parcellfun(workers, one_point, points, 'UniformOutput', false, 'VerboseLevel', 0);
elseif exist('OCTAVE_VERSION', 'builtin')
  results = cellfun(solve_point, points, 'UniformOutput', false);
else
  results = cell(size(points));
  parfor (i = 1:numel(points), workers)
    results{i} = solve_point(points{i});
  end
end
results = reshape([results{:}], size(points));
end

function result = solve_at(M, params, guess)
% One point: its steady state and solution, or what failed.
% tarn.solve takes the full parameter struct that tarn.steady used (with
% the derived and calibrated parameters of the model file).
result = struct('params', params, 'ss', [], 'sol', [], 'info', []);
try
  [result.ss, used] = tarn.steady(M, params, guess);
catch err
  result.info = struct('code', -1, 'id', err.identifier, 'message', err.message);
  return;
end
[result.sol, result.info] = tarn.solve(M, used, result.ss);
end

function params = merged(params, point)
names = fieldnames(point);
for i = 1:numel(names)
  params.(names{i}) = point.(names{i});
end
end
