function check_compact(dir, plain, compact, files)
% CHECK_COMPACT  The compact files of a model against its plain files.
%   check_compact(dir, plain, compact) evaluates <plain>_FOC, <plain>_JAC,
%   <plain>_DATED, <plain>_PATH and the same files of <compact> in folder
%   dir at random points (parameters, variables, shocks and E indicators;
%   three periods for the path) and fails unless the residuals, the shock
%   deviations, the dated residuals and all Jacobians agree to 1e-12
%   relative, entry by entry.
%   check_compact(dir, plain, compact, files) compares only the files of the
%   cell array files ('FOC', 'JAC', 'DATED', 'PATH').
if nargin < 4
  files = {'FOC', 'JAC', 'DATED', 'PATH'};
end
old = cd(dir);
restore = onCleanup(@() cd(old));
[p_INFO, v_INFO, s_INFO, E_INFO] = feval([plain '_INFO']);
rand('state', 7);
% Large models take seconds per evaluation: one point for them.
trials = 5;
if numel(v_INFO) > 10000
  trials = 1;
end
for trial = 1:trials
  params = 0.5 + rand(numel(p_INFO), 1);
  vars = 0.5 + rand(numel(v_INFO), 1);
  shocks = 0.1 * rand(numel(s_INFO), 1);
  E = rand(numel(E_INFO), 1);
  if any(strcmp(files, 'FOC'))
    [eq1, shk1] = feval([plain '_FOC'], params, vars, shocks);
    [eq2, shk2] = feval([compact '_FOC'], params, vars, shocks);
    agree(eq1, eq2, 'residuals');
    agree(shk1, shk2, 'shock deviations');
  end
  if any(strcmp(files, 'JAC'))
    [J1, S1] = feval([plain '_JAC'], params, vars, shocks, E);
    [J2, S2] = feval([compact '_JAC'], params, vars, shocks, E);
    agree(J1, J2, 'Jacobian');
    agree(S1, S2, 'shock Jacobian');
  end
  if any(strcmp(files, 'DATED'))
    % A column of shocks per shock period; the file says how many.
    periods = regexp(fileread([plain '_DATED.m']), 'n_k = (\d+);', 'tokens', 'once');
    dated = 0.1 * rand(numel(s_INFO), str2double(periods{1}));
    [d1, V1, S1] = feval([plain '_DATED'], params, vars, dated);
    [d2, V2, S2] = feval([compact '_DATED'], params, vars, dated);
    agree(d1, d2, 'dated residuals');
    agree(V1, V2, 'dated Jacobian by the variables');
    agree(S1, S2, 'dated Jacobian by the shocks');
  end
  if any(strcmp(files, 'PATH'))
    periods = regexp(fileread([plain '_DATED.m']), 'n_k = (\d+);', 'tokens', 'once');
    path_vars = 0.5 + rand(numel(v_INFO), 3);
    path_shocks = 0.1 * rand(numel(s_INFO), str2double(periods{1}), 3);
    [r1, R1, C1, V1] = feval([plain '_PATH'], params, path_vars, path_shocks);
    [r2, R2, C2, V2] = feval([compact '_PATH'], params, path_vars, path_shocks);
    agree(r1, r2, 'path residuals');
    if ~isequal(R1, R2) || ~isequal(C1, C2)
      error('check_compact:pattern', 'the path files'' derivatives differ in their rows or columns');
    end
    agree(V1, V2, 'path derivatives');
  end
end
end

function agree(a, b, what)
% Sparse Jacobians stay sparse: a large model's would not fit in memory full.
if ~isequal(size(a), size(b))
  error('check_compact:size', '%s: sizes differ', what);
end
nan_a = isnan(a);
nan_b = isnan(b);
inf_a = isinf(a);
inf_b = isinf(b);
if nnz(xor(nan_a, nan_b)) > 0 || nnz(xor(inf_a, inf_b)) > 0 || any(a(inf_a) ~= b(inf_b))
  error('check_compact:finite', '%s: the files differ in where values are not finite', what);
end
a(nan_a | inf_a) = 0;
b(nan_b | inf_b) = 0;
% Entry by entry, relative to the larger of the two entries: a large
% entry elsewhere must not hide a wrong small one.
[i, j, d] = find(a - b);
k = sub2ind(size(a), i, j);
worst = max([0; abs(d) ./ max(abs(full(a(k))), abs(full(b(k))))]);
if worst > 1e-12
  error('check_compact:differ', '%s differ by %g relative', what, worst);
end
end
