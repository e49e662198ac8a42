function r = irf(M, sol, shock, T)
% TARN.IRF  Impulse responses of a first-order solution.
%   r = tarn.irf(M, sol, shock, T) gives one T-by-1 field per entry of
%   sol.vars: the deviation of the variable's level from the steady state in
%   periods 1..T after a shock of one standard deviation in period 1 (the
%   second argument of the shock's normal(mean, sd) distribution). M is the
%   model (tarn.load_model or tarn.compile), sol its solution (tarn.solve), shock
%   the shock's name and T the number of periods (default 40).
%
%   Example:  r = tarn.irf(M, sol, 'eps', 40);  plot(r.c)
if nargin < 4
  T = 40;
end
tarn.internal.lss_check(M, sol, 'tarn.irf');
if ~ischar(shock)
  error('tarn:irf:badShock', 'tarn.irf: the shock must be given by its name');
end
k = find(strcmp(sol.shocks, shock));
if isempty(k)
  error('tarn:irf:unknownShock', 'tarn.irf: unknown shock ''%s''; the model''s shocks are: %s', ...
        shock, strjoin(sol.shocks(:)', ', '));
end
if ~(isscalar(T) && T >= 1 && T == floor(T))
  error('tarn:irf:badLength', 'tarn.irf: the number of periods must be a positive integer');
end
sd = tarn.internal.lss_shock_sd(M, sol, k, 'tarn.irf');

[A, B, C, D] = tarn.internal.lss_form(sol);
paths = zeros(numel(sol.vars), T);
paths(:, 1) = D(:, k) * sd;
x = B(:, k) * sd;
for t = 2:T
  paths(:, t) = C * x;
  x = A * x;
end
r = cell2struct(num2cell(paths', 1), sol.vars(:)', 2);
end
