function [Gamma, by_shock] = lss_filtered_autocovariances(A, B, C, D, L, order, lambda, ngrid)
% LSS_FILTERED_AUTOCOVARIANCES  The theoretical autocovariances of the
% HP-filtered y of
%   x(t) = A*x(t-1) + B*e(t),   y(t) = C*x(t-1) + D*e(t),   Cov(e) = L*L',
% Gamma{k+1} = Cov(yf(t), yf(t-k)) for k = 0..ORDER, computed in the
% frequency domain as Dynare computes them: on the NGRID frequencies
% w = 2*pi*j/NGRID (j = 0..NGRID-1) the spectral density of y,
% H(w)*H(w)'/(2*pi) with H(w) = (D + C*z*inv(I - A*z)*B)*L and z = exp(-i*w),
% is multiplied by the squared gain of the HP filter with smoothing LAMBDA,
% g(w) = 4*lambda*(1 - cos(w))^2 / (1 + 4*lambda*(1 - cos(w))^2),
% and transformed back by the inverse discrete Fourier transform. The gain
% is 0 at frequency 0, so unit roots of A do no harm. by_shock(:, j) is
% each variable's filtered variance due to the j-th orthogonalised shock.
% The density at 2*pi - w is the conjugate of the one at w, whose real
% part it doubles: only the frequencies up to pi are evaluated.
n = size(C, 1);
m = size(L, 2);
I = eye(size(A, 1));
frequencies = 2 * pi * (0:ngrid - 1) / ngrid;
gain = 4 * lambda * (1 - cos(frequencies)) .^ 2 ./ (1 + 4 * lambda * (1 - cos(frequencies)) .^ 2);
weight = 2 * ones(1, ngrid);
weight(1) = 1;
weight(frequencies > pi + 1e-12) = 0;
weight(abs(frequencies - pi) <= 1e-12) = 1;
Gamma = repmat({zeros(n)}, 1, order + 1);
by_shock = zeros(n, m);
impulses = B * L;
direct = D * L;
for j = find(gain > 0 & weight > 0)
  z = exp(-1i * frequencies(j));
  H = direct + C * (z * ((I - A * z) \ impulses));
  density = weight(j) * gain(j) ^ 2 * (H * H');
  for k = 0:order
    Gamma{k + 1} = Gamma{k + 1} + real(density * exp(1i * frequencies(j) * k));
  end
  by_shock = by_shock + weight(j) * gain(j) ^ 2 * abs(H) .^ 2;
end
for k = 1:order + 1
  Gamma{k} = Gamma{k} / ngrid;
end
Gamma{1} = (Gamma{1} + Gamma{1}') / 2;
by_shock = by_shock / ngrid;
end
