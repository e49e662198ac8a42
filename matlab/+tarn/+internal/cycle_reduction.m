function [G, H, converged] = cycle_reduction(lag, now, lead, s, rhs)
% The stable solution x(t) = G*x(s, t-1) of
%   lag*x(t-1) + now*x(t) + lead*E_t x(t+1) = 0
% (lag nonzero in the columns s only): X = [G in the columns s, 0 elsewhere]
% is the solvent of lag + now*X + lead*X^2 = 0 whose eigenvalues are the
% smallest roots, found by cyclic reduction. Every step squares the roots
% and so drives lag's term to zero when the smallest roots are inside the
% unit circle and lead's when the others are outside: converged says that
% both went to zero, which holds exactly when the Blanchard-Kahn conditions
% hold with no root near the unit circle. The cost of a step is one dense
% inverse and products, which multithreaded BLAS runs.
% H = -(now + lead*X) \ rhs, the response of x(t) to a term rhs*e(t) (the
% shocks' impact), from the same factorisation as G: the reduction's
% accumulated current term converges to now + lead*X.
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
tol = 1e-14;
converged = false;
[lastmsg, lastid] = lastwarn();
state = warning('off', 'all');
% After k steps a root at distance d inside the unit circle has shrunk as
% (1 - d)^(2^k): 40 steps resolve every root but those within 1e-10 of
% the circle, which are unit roots for the caller.
for step = 1:40
  size_left = max([norm(a0, 1), norm(a2, 1), 0]);
  if ~isfinite(size_left)
    break;
  elseif size_left <= tol * norm(a1, 1)
    converged = true;
    break;
  end
  [Y, in0, in2] = inverse_columns(a1, r0, r2);  % the columns r0 and r2 of inv(a1)
  W0 = a0 * Y(s, :);              % lag's term times inv(a1), in those columns
  W2 = a2 * Y(f, :);
  Y = [];                         % freed before the products allocate
  lag_lead = W0(:, in2) * a2;     % lag*inv(now)*lead, block (r0, f)
  lead_lag = W2(:, in0) * a0;     % lead*inv(now)*lag, block (r2, s)
  a0 = -W0(:, in0) * a0;
  a2 = -W2(:, in2) * a2;
  a1(r0, f) = a1(r0, f) - lag_lead;
  a1(r2, s) = a1(r2, s) - lead_lag;
  hat(r2, s) = hat(r2, s) - lead_lag;
end
G = zeros(m, n_s);
H = zeros(m, size(rhs, 2));
if converged
  X = -(hat \ full([lag(:, s), rhs]));
  G = X(:, 1:n_s);
  H = X(:, n_s + 1:end);
  converged = all(isfinite(X(:)));
end
warning(state);
lastwarn(lastmsg, lastid);
end

function [Y, in0, in2] = inverse_columns(A, r0, r2)
% The columns r0 and r2 of inv(A), in Y's columns in0 and in2: from the
% inverse itself when they are most of them, which takes fewer operations
% than solving for them.
m = size(A, 1);
if numel(r0) + numel(r2) > m / 2
  Y = inv(A);
  in0 = r0;
  in2 = r2;
else
  rows = [r0; r2];
  Y = A \ full(sparse(rows, 1:numel(rows), 1, m, numel(rows)));
  in0 = 1:numel(r0);
  in2 = numel(r0) + (1:numel(r2));
end
end
