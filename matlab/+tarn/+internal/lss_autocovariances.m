function [Gamma, stationary, by_shock] = lss_autocovariances(A, B, C, D, L, order, criterium)
% LSS_AUTOCOVARIANCES  The theoretical autocovariances of
%   x(t) = A*x(t-1) + B*e(t),   y(t) = C*x(t-1) + D*e(t),   Cov(e) = L*L':
% Gamma{k+1} = Cov(y(t), y(t-k)) for k = 0..ORDER. Variables that load on a
% unit root of A (lss_lyapunov with CRITERIUM) are not stationary
% (stationary(i) false, as Dynare finds them: a loading above 1e-11 on the
% unit-root directions); their rows and columns of Gamma are NaN.
% by_shock(:, j) is each variable's variance due to the j-th orthogonalised
% shock L(:, j) alone (NaN for the variables that are not stationary).
n = size(C, 1);
Sigma = L * L';
[S, unit_basis] = tarn.internal.lss_lyapunov(A, B * Sigma * B', criterium);
stationary = all(abs(C * unit_basis) < 1e-11, 2);
Gamma = cell(1, order + 1);
Gamma{1} = C * S * C' + D * Sigma * D';
Gamma{1} = (Gamma{1} + Gamma{1}') / 2;
lagged = A * S * C' + B * Sigma * D';   % Cov(x(t), y(t))
for k = 1:order
  Gamma{k + 1} = C * lagged;
  lagged = A * lagged;
end
for k = 1:order + 1
  Gamma{k}(~stationary, :) = NaN;
  Gamma{k}(:, ~stationary) = NaN;
end
if nargout < 3
  return;
end
m = size(L, 2);
impulses = B * L;
Q = zeros(size(A, 1), size(A, 1), m);
for j = 1:m
  Q(:, :, j) = impulses(:, j) * impulses(:, j)';
end
S = tarn.internal.lss_lyapunov(A, Q, criterium);
by_shock = zeros(n, m);
for j = 1:m
  by_shock(:, j) = abs(sum((C * S(:, :, j)) .* C, 2) + (D * L(:, j)) .^ 2);
end
by_shock(~stationary, :) = NaN;
end
