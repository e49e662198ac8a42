function [ghx, ghu, eigenvalues] = klein(F, C)
% The stable solution x(t) = ghx*x(F.states, t-1) + ghu*e(t) of
%   F.lag*x(t-1) + F.now*x(t) + F.lead*E_t x(t+1) + [C; 0]*e(t) = 0
% The static entries of x (those at t only) are eliminated first; the rest,
% x_d, is solved by the generalised Schur decomposition of the pencil in
% w(t) = [x_s(t-1); x_d(t)]:
%   [0 lead; I 0] E_t w(t+1) = [-lag_s -now; 0 P] w(t),  x_s = P*x_d
% Its eigenvalues of modulus below 1 must be as many as the predetermined
% x_s(t-1) (Blanchard-Kahn); the stable block then gives x_d(t) from x_s(t-1).
N = size(F.now, 1);
s = F.states;
n_s = numel(s);
static = find(~any(F.lag ~= 0, 1) & ~any(F.lead ~= 0, 1))';
[eliminate, pivot_rows, other_rows, D] = static_elimination(F.now(:, static));
if ~eliminate
  static = zeros(0, 1);
end
dynamic = setdiff((1:N)', static);
reduce = @(A) A(other_rows, dynamic) - D * A(pivot_rows, dynamic);
[~, s_in_dynamic] = ismember(s, dynamic);

ghx_d = stable_solution(reduce(F.lag), reduce(F.now), reduce(F.lead), s_in_dynamic);
eigenvalues = ghx_d.eigenvalues;
ghx = zeros(N, n_s);
ghx(dynamic, :) = ghx_d.ghx;
if ~isempty(static)
  % The pivot rows give the static entries from the others at t and t+1.
  rest = F.lag(:, s) + F.now(:, dynamic) * ghx_d.ghx + F.lead(:, dynamic) * (ghx_d.ghx * ghx_d.ghx(s_in_dynamic, :));
  ghx(static, :) = -(F.now(pivot_rows, static) \ full(rest(pivot_rows, :)));
end
% With E_t x(t+1) = ghx*x_s(t) = ghx*P*x(t) the equations give x(t)'s response to e(t).
P = sparse(1:n_s, s, 1, n_s, N);
impact = F.lead * sparse(ghx) * P + F.now;
ghu = -full(impact \ [C; sparse(N - size(C, 1), size(C, 2))]);
end

function [ok, pivot_rows, other_rows, D] = static_elimination(X)
% Rows `pivot_rows` of X form a nonsingular block X1 and D = X2/X1 for the
% other rows X2, so that A(other_rows, :) - D*A(pivot_rows, :) is free of the
% static columns X. Not ok when X has no full column rank.
[n, m] = size(X);
pivot_rows = zeros(0, 1);
other_rows = (1:n)';
D = sparse(n, 0);
ok = m > 0;
if ~ok
  return;
end
[~, U, P] = lu_rows(X);
diagonal = abs(diag(U));
if any(diagonal <= 1e-10 * max(1, max(diagonal)))
  ok = false;
  D = sparse(n, 0);
  return;
end
order = P * (1:n)';
pivot_rows = order(1:m);
other_rows = order(m + 1:end);
D = X(other_rows, :) / X(pivot_rows, :);
end

function [L, U, P] = lu_rows(X)
% Sparse LU with row pivoting, P*X*Q = L*U; the column order Q is not needed.
[L, U, P, ~] = lu(sparse(X));
end

function R = stable_solution(lag, now, lead, s)
% The decision rule x(t) = R.ghx*x(s, t-1) of lag*x(t-1) + now*x(t) + lead*E_t x(t+1) = 0.
N = size(now, 1);
n_s = numel(s);
if N == 0
  R.ghx = zeros(0, 0);
  R.eigenvalues = zeros(0, 1);
  return;
end
P = sparse(1:n_s, s, 1, n_s, N);
G = full([sparse(N, n_s), lead; speye(n_s), sparse(n_s, N)]);
H = full([-lag(:, s), -now; sparse(n_s, n_s), P]);
% qz(H, G): eigenvalues l with H*v = l*G*v, the roots of w(t+1) = l*w(t).
if exist('OCTAVE_VERSION', 'builtin')
  [AA, BB, Q, Z] = qz(H, G);
else
  [AA, BB, Q, Z] = qz(H, G, 'real');
end
lambda = ordeig(AA, BB);
% A root whose BB entry is rounding noise is infinite.
scale = max(1, norm(H, 1) + norm(G, 1));
infinite = abs(diag(BB)) < 1e-12 * scale;
if any(infinite & abs(diag(AA)) < 1e-12 * scale)
  error('tarn:solve:singular', ['tarn.solve: the linearised equations do not determine the variables ' ...
        '(the pencil is singular: some equations are dependent)']);
end
lambda(infinite) = Inf;
modulus = abs(lambda);
[~, order] = sort(modulus);
R.eigenvalues = lambda(order);
check_blanchard_kahn(modulus, n_s);

[AA, BB, Q, Z] = ordqz(AA, BB, Q, Z, modulus < 1);
Z11 = Z(1:n_s, 1:n_s);
Z21 = Z(n_s + 1:end, 1:n_s);
if n_s > 0 && rcond(Z11) < 1e-12
  error('tarn:solve:rank', ['tarn.solve: the stable roots do not determine the predetermined variables ' ...
        '(rank condition fails): no unique stable solution']);
end
R.ghx = Z21 / Z11;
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
if n_stable ~= n_s
  if n_stable < n_s
    outcome = 'no stable solution';
  else
    outcome = 'the solution is indeterminate';
  end
  error('tarn:solve:blanchardKahn', ['tarn.solve: Blanchard-Kahn conditions fail: %d eigenvalue(s) of ' ...
        'modulus above 1 for %d forward-looking variable(s) (%d stable root(s) for %d predetermined ' ...
        'variable(s)): %s'], n_unstable, n_forward, n_stable, n_s, outcome);
end
end
