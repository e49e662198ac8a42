% RBC_IRF  The RBC example from model file to answer: compiles
% examples/rbc.tarn into out/, finds the steady state and the first-order
% solution, and prints the steady state and a table of moments and impulse
% responses to the productivity shock eps; the responses of output,
% consumption, capital, hours and productivity go to out/rbc_irf.png.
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
params = struct('alpha', 0.36, 'beta', 0.99, 'delta', 0.025, 'theta', 1.8, 'rho', 0.95, 'sigma', 0.01);
guess = struct('c', 1, 'k', 10, 'n', 0.3, 'y', 1, 'z', 1);
ss = tarn.steady(M, params, guess);
sol = tarn.solve(M, params, ss);
[r, info] = tarn.irf(M, sol, 'eps', 40);
m = tarn.moments(M, sol);

fprintf('steady state of %s:\n', M.name);
names = fieldnames(ss);
for j = 1:numel(names)
  fprintf('  %-12s %12.6f\n', names{j}, ss.(names{j}));
end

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
