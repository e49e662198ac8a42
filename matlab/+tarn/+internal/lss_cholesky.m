function L = lss_cholesky(Sigma)
% LSS_CHOLESKY  The lower triangular L with L*L' = Sigma for a positive
% semidefinite covariance Sigma, in the order of its rows: column j is the
% impulse of the j-th orthogonalised shock, which moves shock j and the
% shocks after it. A shock without variance of its own (zero, or perfectly
% correlated with earlier ones) gets a zero column, where chol would fail;
% a matrix that is not positive semidefinite is an error.
n = size(Sigma, 1);
L = zeros(n);
for j = 1:n
  earlier = 1:j-1;
  later = j+1:n;
  own = Sigma(j, j);
  pivot = own - L(j, earlier) * L(j, earlier)';
  rest = Sigma(later, j) - L(later, earlier) * L(j, earlier)';
  if pivot > 1e-12 * own
    L(j, j) = sqrt(pivot);
    L(later, j) = rest / L(j, j);
  elseif pivot < -1e-10 * own || any(abs(rest) > 1e-6 * sqrt(own * diag(Sigma(later, later))))
    error('tarn:analysis:badCovariance', 'the covariance of the shocks is not positive semidefinite');
  end
end
end
