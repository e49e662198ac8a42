function [G, eigenvalues, failure] = klein(lag, now, lead, s, extra_roots, criterium)
% The stable solution x(t) = G*x(s, t-1) of
%   lag*x(t-1) + now*x(t) + lead*E_t x(t+1) = 0
% (lag nonzero in the columns s only) by the generalised Schur decomposition
% of the pencil in w(t) = [x(s, t-1); x(t)]:
%   [0 lead; I 0] E_t w(t+1) = [-lag_s -now; 0 P] w(t),  x(s) = P*x
% A root of modulus below `criterium` is stable (a unit root within
% criterium - 1 counts as stable). Together with extra_roots (those of
% entries solved apart, which count for Blanchard-Kahn) the stable roots
% must be as many as the predetermined x(s, t-1); the stable block then
% gives x(t) from x(s, t-1). eigenvalues: every root, sorted by modulus.
% failure: [] or a struct (code, id, message) that says what failed.
N = size(now, 1);
n_s = numel(s);
G = zeros(N, n_s);
if N == 0
  eigenvalues = sort_roots(extra_roots(:));
  failure = blanchard_kahn(abs(eigenvalues), n_s, criterium);
  return;
end
P = sparse(1:n_s, s, 1, n_s, N);
B = full([sparse(N, n_s), lead; speye(n_s), sparse(n_s, N)]);
A = full([-lag(:, s), -now; sparse(n_s, n_s), P]);
% qz(A, B): eigenvalues l with A*v = l*B*v, the roots of w(t+1) = l*w(t).
if exist('OCTAVE_VERSION', 'builtin')
  [AA, BB, Q, Z] = qz(A, B);
else
  [AA, BB, Q, Z] = qz(A, B, 'real');
end
lambda = ordeig(AA, BB);
% A root whose BB entry is rounding noise is infinite.
scale = max(1, norm(A, 1) + norm(B, 1));
infinite = abs(diag(BB)) < 1e-12 * scale;
if any(infinite & abs(diag(AA)) < 1e-12 * scale)
  eigenvalues = [];
  failure = tarn.internal.solve_failure('singular');
  return;
end
lambda(infinite) = Inf;
eigenvalues = sort_roots([lambda; extra_roots(:)]);
failure = blanchard_kahn(abs(eigenvalues), n_s, criterium);
if ~isempty(failure)
  return;
end

[AA, BB, Q, Z] = ordqz(AA, BB, Q, Z, abs(lambda) < criterium);
Z11 = Z(1:n_s, 1:n_s);
Z21 = Z(n_s + 1:end, 1:n_s);
if n_s > 0 && rcond(Z11) < 1e-12
  failure = tarn.internal.solve_failure('rank');
  return;
end
G = Z21 / Z11;
end

function roots = sort_roots(roots)
[~, order] = sort(abs(roots));
roots = roots(order);
end

function failure = blanchard_kahn(modulus, n_s, criterium)
% A unique stable solution needs exactly n_s roots of modulus below the
% criterium. The roots are those of the (finite) dynamics plus one infinite
% root per variable the lead does not determine, so the counts reported are
% the finite unstable roots against the forward-looking variables. Unit
% roots counted as stable that leave too many stable roots do not pin the
% solution down: nothing drives a forward-looking variable back.
failure = [];
n_stable = sum(modulus < criterium);
if n_stable == n_s
  return;
end
n_unit = sum(abs(modulus - 1) < criterium - 1);
n_finite = sum(isfinite(modulus));
n_unstable = n_finite - n_stable;
n_forward = n_finite - n_s;
if n_stable > n_s && n_unit > 0 && n_stable - n_unit <= n_s
  failure = tarn.internal.solve_failure('unitRoot', n_unit, criterium - 1, n_stable, n_s);
elseif n_stable < n_s
  failure = tarn.internal.solve_failure('noStableSolution', n_unstable, n_forward, n_stable, n_s);
else
  failure = tarn.internal.solve_failure('indeterminate', n_unstable, n_forward, n_stable, n_s);
end
end
