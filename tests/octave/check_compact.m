function check_compact(dir, plain, compact)
% CHECK_COMPACT  The compact files of a model against its plain files.
%   check_compact(dir, plain, compact) evaluates <plain>_FOC, <plain>_JAC and
%   <compact>_FOC, <compact>_JAC in folder dir at random points (parameters,
%   variables, shocks and E indicators) and fails unless the residuals, the
%   shock deviations and both Jacobians agree to 1e-12 relative.
old = cd(dir);
restore = onCleanup(@() cd(old));
[p_INFO, v_INFO, s_INFO, E_INFO] = feval([plain '_INFO']);
rand('state', 7);
for trial = 1:5
  params = 0.5 + rand(numel(p_INFO), 1);
  vars = 0.5 + rand(numel(v_INFO), 1);
  shocks = 0.1 * rand(numel(s_INFO), 1);
  E = rand(numel(E_INFO), 1);
  [eq1, shk1] = feval([plain '_FOC'], params, vars, shocks);
  [eq2, shk2] = feval([compact '_FOC'], params, vars, shocks);
  [J1, S1] = feval([plain '_JAC'], params, vars, shocks, E);
  [J2, S2] = feval([compact '_JAC'], params, vars, shocks, E);
  agree(eq1, eq2, 'residuals');
  agree(shk1, shk2, 'shock deviations');
  agree(J1, J2, 'Jacobian');
  agree(S1, S2, 'shock Jacobian');
end
end

function agree(a, b, what)
if ~isequal(size(a), size(b))
  error('check_compact:size', '%s: sizes differ', what);
end
a = full(a(:));
b = full(b(:));
both = isfinite(a) | isfinite(b);
if any(isnan(a) ~= isnan(b)) || any(isinf(a) ~= isinf(b))
  error('check_compact:finite', '%s: the files differ in where values are not finite', what);
end
scale = max(1, max(abs(a(both))));
if isempty(scale)
  scale = 1;
end
worst = max([0; abs(a(both) - b(both))]) / scale;
if worst > 1e-12
  error('check_compact:differ', '%s differ by %g relative', what, worst);
end
end
