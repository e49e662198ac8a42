function [names, ss, irfs, params] = check_dynare_export(name, hand)
% CHECK_DYNARE_EXPORT  Dynare on the exported model NAME against Dynare on the
% hand-derived model HAND (a .mod file in the current folder, with the same
% variable names): the same steady state, and the same first-order impulse
% responses to every shock (1e-8 relative to each response's peak).
%
% The exported model runs as a user would run it: the include, the parameter
% values (taken from the hand-derived run), the include of the shocks, an
% initval 1% away from the hand-derived steady state, steady, stoch_simul.
% Run in the folder of the files; Dynare must be on the path. Returns the
% exported model's variables, steady state and responses (see run_dynare) and
% its parameters as a struct.
[ref_names, ref_ss, ref_irfs] = run_dynare(hand);
global M_ options_
param_names = cellstr(M_.param_names);
param_values = M_.params;

runner = [name '_export'];
f = fopen([runner '.mod'], 'w');
fprintf(f, '@#include "%s_dynare.mod"\n', name);
for i = 1:numel(param_names)
  fprintf(f, '%s = %.17g;\n', param_names{i}, param_values(i));
end
fprintf(f, '@#include "%s_dynare_shocks.mod"\n', name);
fprintf(f, 'initval;\n');
for i = 1:numel(ref_names)
  fprintf(f, '  %s = %.17g;\n', ref_names{i}, 1.01 * ref_ss(i));
end
fprintf(f, 'end;\nsteady(tolf=1e-12);\nstoch_simul(order=1, irf=%d, noprint, nograph);\n', options_.irf);
fclose(f);
[names, ss, irfs] = run_dynare(runner);

if ~isequal(sort(names), sort(ref_names))
  error('%s: the exported variables %s differ from the hand-derived %s', name, ...
        strjoin(sort(names)', ' '), strjoin(sort(ref_names)', ' '));
end
for i = 1:numel(ref_names)
  j = find(strcmp(names, ref_names{i}));
  if abs(ss(j) - ref_ss(i)) > 1e-8 * max(1, abs(ref_ss(i)))
    error('%s: steady state of %s is %.15g, hand-derived %.15g', name, ref_names{i}, ss(j), ref_ss(i));
  end
end
shocks = fieldnames(ref_irfs);
for s = 1:numel(shocks)
  ref = ref_irfs.(shocks{s});
  got = irfs.(shocks{s});
  for i = 1:numel(ref_names)
    j = find(strcmp(names, ref_names{i}));
    peak = max(abs(ref(i, :)));
    gap = max(abs(got(j, :) - ref(i, :)));
    if gap > 1e-8 * peak + 1e-14
      error('%s: response of %s to %s differs from the hand-derived one by %g (peak %g)', ...
            name, ref_names{i}, shocks{s}, gap, peak);
    end
  end
end
params = cell2struct(num2cell(param_values(:)), param_names(:), 1);
fprintf('%s: steady state and impulse responses of %d variables to %d shocks agree with %s\n', ...
        name, numel(ref_names), numel(shocks), hand);
end

function [names, ss, irfs] = run_dynare(model)
% Runs MODEL (ending in steady and stoch_simul); returns the model's own
% variables, their steady state, and per shock a matrix of responses, one row
% per variable (Dynare leaves out the responses that are zero).
global M_ oo_ options_
dynare(model, 'noclearall', 'nograph', 'nolog');
T = options_.irf;
n = M_.orig_endo_nbr;
names = cellstr(M_.endo_names(1:n, :));
ss = oo_.steady_state(1:n);
irfs = struct();
shocks = cellstr(M_.exo_names);
for s = 1:numel(shocks)
  r = zeros(n, T);
  for i = 1:n
    field = [names{i} '_' shocks{s}];
    if isfield(oo_.irfs, field)
      r(i, :) = oo_.irfs.(field);
    end
  end
  irfs.(shocks{s}) = r;
end
end
