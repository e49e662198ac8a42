function [ghx, ghu, eigenvalues] = klein(F, C)
% The stable solution x(t) = ghx*x(F.states, t-1) + ghu*e(t) of
%   F.lag*x(t-1) + F.now*x(t) + F.lead*E_t x(t+1) + [C; 0]*e(t) = 0
% by the generalised Schur decomposition of the pencil in w(t) = [x_s(t-1); x(t)]:
%   [0 lead; I 0] E_t w(t+1) = [-lag_s -now; 0 P] w(t),  x_s = P*x
% Its eigenvalues of modulus below 1 must be as many as the predetermined
% x_s(t-1) (Blanchard-Kahn); the stable block then gives x(t) from x_s(t-1).
N = size(F.now, 1);
s = F.states;
n_s = numel(s);
P = sparse(1:n_s, s, 1, n_s, N);
G = [sparse(N, n_s), F.lead; speye(n_s), sparse(n_s, N)];
H = [-F.lag(:, s), -F.now; sparse(n_s, n_s), P];
[AA, BB, Q, Z] = qz(complex(full(G)), complex(full(H)));
a = abs(diag(AA));
b = abs(diag(BB));
scale = max(1, norm(full(H), 1) + norm(full(G), 1));
if any(a < 1e-12 * scale & b < 1e-12 * scale)
  error('tarn:solve:singular', ['tarn.solve: the linearised equations do not determine the variables ' ...
        '(the pencil is singular: some equations are dependent)']);
end
% A root whose AA entry is rounding noise is infinite.
infinite = a < 1e-12 * scale;
modulus = b ./ a;
modulus(infinite) = Inf;
lambda = diag(BB) ./ diag(AA);
lambda(infinite) = Inf;
[~, order] = sort(modulus);
eigenvalues = lambda(order);
check_blanchard_kahn(modulus, n_s);

stable = modulus < 1;
[AA, BB, Q, Z] = ordqz(AA, BB, Q, Z, stable);
Z11 = Z(1:n_s, 1:n_s);
Z21 = Z(n_s + 1:end, 1:n_s);
if n_s > 0 && rcond(Z11) < 1e-12
  error('tarn:solve:rank', ['tarn.solve: the stable roots do not determine the predetermined variables ' ...
        '(rank condition fails): no unique stable solution']);
end
ghx = real(Z21 / Z11);
% With E_t x(t+1) = ghx*x_s(t) = ghx*P*x(t) the equations give x(t)'s response to e(t).
impact = full(F.lead * ghx * P + F.now);
ghu = -(impact \ [full(C); zeros(N - size(C, 1), size(C, 2))]);
end

function check_blanchard_kahn(modulus, n_s)
% A unique stable solution needs exactly n_s roots inside the unit circle and
% none on it. The roots are those of the (finite) dynamics plus one infinite
% root per variable the lead does not determine, so the counts reported are
% the finite unstable roots against the forward-looking variables.
unit = abs(modulus - 1) < 1e-6;
if any(unit)
  error('tarn:solve:unitRoot', ['tarn.solve: Blanchard-Kahn conditions fail: the model has %d unit root(s) ' ...
        '(generalised eigenvalue of modulus 1), so its steady state is not unique and no stable ' ...
        'solution around it is determined (e.g. a stock that nothing pulls back)'], sum(unit));
end
n_stable = sum(modulus < 1);
n_finite = sum(isfinite(modulus));
n_unstable = n_finite - n_stable;
n_forward = n_finite - n_s;
if n_stable < n_s
  error('tarn:solve:blanchardKahn', ['tarn.solve: Blanchard-Kahn conditions fail: %d eigenvalue(s) of ' ...
        'modulus above 1 for %d forward-looking variable(s) (%d stable root(s) for %d predetermined ' ...
        'variable(s)): no stable solution'], n_unstable, n_forward, n_stable, n_s);
elseif n_stable > n_s
  error('tarn:solve:blanchardKahn', ['tarn.solve: Blanchard-Kahn conditions fail: %d eigenvalue(s) of ' ...
        'modulus above 1 for %d forward-looking variable(s) (%d stable root(s) for %d predetermined ' ...
        'variable(s)): the solution is indeterminate'], n_unstable, n_forward, n_stable, n_s);
end
end
