function [G, converged] = cycle_reduction(lag, now, lead, s)
% The stable solution x(t) = G*x(s, t-1) of
%   lag*x(t-1) + now*x(t) + lead*E_t x(t+1) = 0
% (lag nonzero in the columns s only): X = [G in the columns s, 0 elsewhere]
% is the solvent of lag + now*X + lead*X^2 = 0 whose eigenvalues are the
% smallest roots, found by cyclic reduction. Every step squares the roots
% and so drives lag's term to zero when the smallest roots are inside the
% unit circle and lead's when the others are outside: converged says that
% both went to zero, which holds exactly when the Blanchard-Kahn conditions
% hold with no root near the unit circle. The cost of a step is one dense
% factorisation and products, which multithreaded BLAS runs.
% The terms keep their zero rows and columns through the steps: lag's term
% lives in the rows r0 that hold a lag and the columns s, lead's in the rows
% r2 that hold a lead and the columns f, and the current term changes only
% in the blocks (r0, f) and (r2, s); so only these blocks are multiplied.
m = size(now, 1);
n_s = numel(s);
r0 = find(any(lag ~= 0, 2));
r2 = find(any(lead ~= 0, 2));
f = find(any(lead ~= 0, 1))';
a0 = full(lag(r0, s));
a2 = full(lead(r2, f));
a1 = full(now);
hat = a1;
rows = [r0; r2];
in0 = 1:numel(r0);
in2 = numel(r0) + (1:numel(r2));
tol = 1e-14;
converged = false;
[lastmsg, lastid] = lastwarn();
state = warning('off', 'all');
for step = 1:60
  scale = norm(a1, 1);
  if max([norm(a0, 1), norm(a2, 1), 0]) <= tol * scale
    converged = true;
    break;
  end
  Y = inverse_columns(a1, rows);  % the columns r0 and r2 of inv(a1)
  W0 = a0 * Y(s, :);              % lag's term times inv(a1), in those columns
  W2 = a2 * Y(f, :);
  lag_lead = W0(:, in2) * a2;     % lag*inv(now)*lead, block (r0, f)
  lead_lag = W2(:, in0) * a0;     % lead*inv(now)*lag, block (r2, s)
  a0 = -W0(:, in0) * a0;
  a2 = -W2(:, in2) * a2;
  a1(r0, f) = a1(r0, f) - lag_lead;
  a1(r2, s) = a1(r2, s) - lead_lag;
  hat(r2, s) = hat(r2, s) - lead_lag;
  if ~all(isfinite(a1(:)))
    break;
  end
end
G = zeros(m, n_s);
if converged
  G = -(hat \ full(lag(:, s)));
  converged = all(isfinite(G(:)));
end
warning(state);
lastwarn(lastmsg, lastid);
end

function Y = inverse_columns(A, rows)
% The columns `rows` of inv(A): from the inverse itself when they are most
% of them, which takes fewer operations than solving for them.
if numel(rows) > size(A, 1) / 2
  Y = inv(A);
  Y = Y(:, rows);
else
  Y = A \ full(sparse(rows, 1:numel(rows), 1, size(A, 1), numel(rows)));
end
end
