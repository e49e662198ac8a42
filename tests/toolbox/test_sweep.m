function test_sweep(work)
% TEST_SWEEP  examples/parameter_sweep.m on parallel workers (Octave's
% parallel package) gives what tarn.steady and tarn.solve give point by
% point, with a point that fails recorded instead of stopping the sweep;
% examples/rbc_sweep.m runs as it stands.
here = fileparts(mfilename('fullpath'));
addpath(fullfile(here, '..', '..', 'examples'));
mkdir(fullfile(work, 'model'));   % a folder off the path, which the workers need
M = tarn.compile(fullfile(here, 'models', 'forward.tarn'), fullfile(work, 'model', 'forward'));
params = struct('a', 0.9, 'b', 0.5, 'sigma', 0.02);
points = num2cell(struct('a', {0.5, 0.9, 1.5, 0.7}));
parallel = parameter_sweep(M, params, struct(), points, 2);
serial = parameter_sweep(M, params, struct(), points, 1);
expect(parallel, serial, 'the sweep on 2 workers and on 1');
expect(size(parallel), size(points), 'one result per point');
for i = [1 2 4]
  p = setfield(params, 'a', points{i}.a);
  expect({parallel(i).params, parallel(i).sol}, {p, tarn.solve(M, p, tarn.steady(M, p))}, ...
         sprintf('the solution at point %d', i));
end
expect({parallel(3).sol, parallel(3).info.code, parallel(3).info.id}, {[], 4, 'tarn:solve:blanchardKahn'}, ...
       'the explosive point');
expect(any(strcmp(strsplit(path, pathsep), M.files.folder)), false, 'the model''s folder left the path');

out = work;
workers = 2;
run(fullfile(here, '..', '..', 'examples', 'rbc_sweep.m'));
expect({size(results), all(arrayfun(@(r) r.info.code == 0, results(:)))}, {[8 8], true}, 'the RBC sweep');
end
