function [S, unit_basis] = lss_lyapunov(A, Q, criterium)
% LSS_LYAPUNOV  The stationary covariance S of x(t) = A*x(t-1) + u(t) with
% Cov(u) = Q: the solution of S = A*S*A' + Q. Q may hold several covariances
% along its third dimension; S then holds one solution per page.
%
% Roots of A with modulus above 2 - CRITERIUM (default 1 + 1e-6, so 1 - 1e-6)
% count as unit roots, as Dynare's qz_criterium does: the real Schur form of
% A, reordered with those roots first, splits the states into the span of
% unit_basis (orthonormal columns, the directions that move with a unit
% root and have no finite variance) and the stable rest, whose covariance S
% is (the unit-root directions projected out). A combination c'*x(t) with
% c'*unit_basis = 0 has the variance c'*S*c. Roots of modulus CRITERIUM or
% more are not unit roots: the caller must refuse them.
%
% The stable part is summed by doubling: S = sum over k of A^k*Q*A'^k in
% blocks of 1, 2, 4, ... terms.
if nargin < 3
  criterium = 1 + 1e-6;
end
n = size(A, 1);
pages = size(Q, 3);
unit_basis = zeros(n, 0);
if n == 0
  S = zeros(0, 0, pages);
  return;
end
[U, T] = schur(A, 'real');
unit = abs(ordeig(T)) > 2 - criterium;
if any(unit)
  [U, T] = ordschur(U, T, unit);
  k = sum(unit);
  unit_basis = U(:, 1:k);
  stable = U(:, k+1:end);
  T = T(k+1:end, k+1:end);
else
  stable = U;
end
S = zeros(n, n, pages);
for p = 1:pages
  S(:, :, p) = stable * doubling(T, stable' * Q(:, :, p) * stable) * stable';
  S(:, :, p) = (S(:, :, p) + S(:, :, p)') / 2;
end
end

function S = doubling(A, Q)
S = Q;
power = A;
for iteration = 1:100
  step = power * S * power';
  S = S + step;
  if norm(step, 1) <= eps * norm(S, 1)
    break;
  end
  power = power * power;
end
end
