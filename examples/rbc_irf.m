% RBC_IRF  The RBC example from model file to answer: compiles
% examples/rbc.tarn into out/, finds the steady state (with the weight of
% leisure theta calibrated so that hours are 1/3, as the model file's
% parameters block says) and the first-order solution, and prints the
% steady state, the calibrated theta and a table of moments and impulse
% responses to the productivity shock eps; the responses of output,
% consumption, capital, hours and productivity go to out/rbc_irf.png. The
% parameter values and the starting values all come from the model file.
%
% Needs the toolbox on the path, e.g. after `cmake --install build --prefix PREFIX`:
%   addpath(fullfile(PREFIX, 'share', 'tarn', 'matlab'));  run('examples/rbc_irf.m')
% (scripts/run-example.sh does all of it). Set `out` first to write elsewhere.

repository = fileparts(fileparts(mfilename('fullpath')));
if ~exist('out', 'var')
  out = fullfile(repository, 'out');
end
if ~exist(out, 'dir')
  mkdir(out);
end

M = tarn.compile(fullfile(repository, 'examples', 'rbc.tarn'), fullfile(out, 'rbc'));
[ss, params] = tarn.steady(M);
sol = tarn.solve(M, params, ss);
[r, info] = tarn.irf(M, sol, 'eps', 40);
m = tarn.moments(M, sol);

fprintf('steady state of %s:\n', M.name);
names = fieldnames(ss);
for j = 1:numel(names)
  fprintf('  %-12s %12.6f\n', names{j}, ss.(names{j}));
end
fprintf('calibrated so that n = 1/3: theta = %.6f\n', params.theta);

shown = {'y', 'c', 'k', 'n', 'z'};
fprintf('\nmoments, and responses to a one-standard-deviation shock eps (level deviations):\n');
fprintf('  %-6s %10s %10s %9s %10s %10s %10s\n', 'var', 'std', 'std/ss %', 'autocorr', 'irf t=1', 'irf t=4', 'irf t=20');
for j = 1:numel(shown)
  v = find(strcmp(m.vars, shown{j}));
  response = r.(shown{j});
  fprintf('  %-6s %10.5f %10.3f %9.4f %10.5f %10.5f %10.5f\n', shown{j}, m.std(v), ...
          100 * m.std(v) / abs(m.mean(v)), m.autocorr(v), response(1), response(4), response(20));
end

tarn.plot_irf(r, info, shown, fullfile(out, 'rbc_irf.png'));
fprintf('\nwrote %s\n', fullfile(out, 'rbc_irf.png'));
