function check_unit_root_export(name, params)
% CHECK_UNIT_ROOT_EXPORT  Dynare 5.3 on the export of the compiled model NAME
% (in the current folder, exported with tarn --dynare), whose steady state
% leaves a level undetermined (a unit root), run as a user runs it: the
% includes, the parameters PARAMS (a struct; those the model file gives
% need not be there), steady (to a residual of 1e-12), check and
% stoch_simul, from the export's own start. The export holds the level at
% its initial value in the static model, so Dynare's steady state must be
% the toolbox's (tarn.steady without a guess), and the responses and
% variances of the stationary variables must be those of tarn.solve, to
% 1e-8 of the largest.
global M_ oo_
runner = [name '_unit_root'];
f = fopen([runner '.mod'], 'w');
fprintf(f, '@#include "%s_dynare.mod"\n', name);
given = fieldnames(params);
for i = 1:numel(given)
  fprintf(f, '%s = %.17g;\n', given{i}, params.(given{i}));
end
fprintf(f, '@#include "%s_dynare_shocks.mod"\n', name);
fprintf(f, 'steady(tolf=1e-12);\ncheck;\nstoch_simul(order=1, irf=20, ar=1, noprint, nograph);\n');
fclose(f);
dynare(runner, 'noclearall', 'nograph', 'nolog');

M = tarn.load_model(name);
[ss, full] = tarn.steady(M, params);
sol = tarn.solve(M, full, ss);
m = tarn.moments(M, sol);
names = cellstr(M_.endo_names);
shocks = cellstr(M_.exo_names);
[~, where] = ismember(sol.vars, names);
for i = find(where(:))'
  if abs(sol.ss(i) - oo_.steady_state(where(i))) > 1e-8 * max(1, abs(sol.ss(i)))
    error('%s: Dynare''s steady state of %s is %.15g, the toolbox''s %.15g', name, sol.vars{i}, ...
          oo_.steady_state(where(i)), sol.ss(i));
  end
end
compared = sol.vars(where(:) > 0 & sol.stationary(:));
[~, j] = ismember(compared, names);
[~, k] = ismember(compared, m.vars);
gap = max(abs(m.variance(k) - diag(oo_.var(j, j))));
if gap > 1e-8 * max(diag(oo_.var))
  error('%s: the variances differ from Dynare''s by %g', name, gap);
end
% Each shock's responses to 1e-8 of the largest, as a variable that does
% not respond has rounding for its own peak.
for s = 1:numel(shocks)
  r = tarn.irf(M, sol, shocks{s}, 20);
  got = zeros(numel(compared), 20);
  ref = zeros(numel(compared), 20);
  for v = 1:numel(compared)
    response = r.(compared{v});
    got(v, :) = response(:)';
    field = [compared{v} '_' shocks{s}];
    if isfield(oo_.irfs, field)
      ref(v, :) = oo_.irfs.(field);
    end
  end
  if max(abs(got(:) - ref(:))) > 1e-8 * max(abs(ref(:)))
    error('%s: the responses to %s differ from Dynare''s by %g', name, shocks{s}, max(abs(got(:) - ref(:))));
  end
end
fprintf('%s: Dynare solves the export from its own start; the steady state and the responses and variances of %d stationary variables agree with the toolbox\n', ...
        name, numel(compared));
end
