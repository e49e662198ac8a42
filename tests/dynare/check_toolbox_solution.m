function check_toolbox_solution(name, names, ss, irfs, params)
% CHECK_TOOLBOX_SOLUTION  The toolbox's first-order solution of the compiled
% model NAME against Dynare's on its export: NAMES, SS and IRFS as
% check_dynare_export returns them, PARAMS the parameters. The toolbox's
% steady state (tarn.steady from a guess 1% away from Dynare's) and its
% responses to a one-standard-deviation shock in period 1 (tarn.solve and
% tarn.irf) must agree with Dynare's to 1e-8 relative to each response's
% peak, by either method of tarn.solve. Variables Dynare does not have (the
% ratio of a multiplier fixed at a parameter) are left out.
M = tarn.load_model(name);
guess = struct();
for i = 1:numel(names)
  guess.(names{i}) = 1.01 * ss(i);
end
[steady, full] = tarn.steady(M, params, guess);   % with the calibrated parameters
for method = {'qz', 'cycle_reduction'}
  sol = tarn.solve(M, full, steady, struct('method', method{1}));
  compared = compare(name, M, sol, names, ss, irfs);
end
fprintf('%s: tarn.steady, tarn.solve (both methods) and tarn.irf agree with Dynare on %d variables\n', name, compared);
end

function compared = compare(name, M, sol, names, ss, irfs)
shocks = fieldnames(irfs);
T = size(irfs.(shocks{1}), 2);
responses = cell(numel(shocks), 1);
for s = 1:numel(shocks)
  responses{s} = tarn.irf(M, sol, shocks{s}, T);
end
compared = 0;
for i = 1:numel(sol.vars)
  j = find(strcmp(names, sol.vars{i}));
  if isempty(j)
    continue;
  end
  compared = compared + 1;
  if abs(sol.ss(i) - ss(j)) > 1e-8 * max(1, abs(ss(j)))
    error('%s: tarn.steady gives %s = %.15g, Dynare %.15g', name, names{j}, sol.ss(i), ss(j));
  end
  for s = 1:numel(shocks)
    dynare_irfs = irfs.(shocks{s});
    ref = dynare_irfs(j, :);
    response = responses{s}.(names{j});
    gap = max(abs(response(:)' - ref));
    if gap > 1e-8 * max(abs(ref)) + 1e-14
      error('%s: tarn.irf''s response of %s to %s differs from Dynare''s by %g (peak %g, method %s)', ...
            name, names{j}, shocks{s}, gap, max(abs(ref)), sol.method);
    end
  end
end
end
