function check_sum(dir, name)
% CHECK_SUM  The files of a model whose one equation is s = x1 + ... + xN
% (bench/model_shapes.sh sum N): at a random point the residual is
% s - (x1 + ... + xN), the derivative by s is 1 and by every x is -1.
old = cd(dir);
restore = onCleanup(@() cd(old));
[p_INFO, v_INFO, s_INFO, E_INFO] = feval([name '_INFO']);
names = cellfun(@(v) v{1}, v_INFO, 'UniformOutput', false);
rand('state', 3);
vars = rand(numel(v_INFO), 1);
eq = feval([name '_FOC'], zeros(numel(p_INFO), 1), vars, zeros(numel(s_INFO), 1));
J = feval([name '_JAC'], zeros(numel(p_INFO), 1), vars, zeros(numel(s_INFO), 1), ones(numel(E_INFO), 1));
is_s = strcmp(names, 'v_s');
expected = vars(is_s) - sum(vars(~is_s));
if abs(eq - expected) > 1e-9 * sum(abs(vars))
  error('check_sum:residual', '%s: the residual is %.17g, not %.17g', name, eq, expected);
end
slopes = full(J(1, 1:numel(v_INFO)));
if ~isequal(slopes(is_s), 1) || any(slopes(~is_s) ~= -1)
  error('check_sum:jacobian', '%s: the derivatives are not 1 by s and -1 by every term', name);
end
fprintf('%s: the sum of %d terms evaluates in Octave\n', name, numel(v_INFO) - 1);
end
