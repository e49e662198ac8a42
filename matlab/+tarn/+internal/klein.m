function [ghx, ghu, eigenvalues] = klein(F, C)
% The stable solution x(t) = ghx*x(F.states, t-1) + ghu*e(t) of
%   F.lag*x(t-1) + F.now*x(t) + F.lead*E_t x(t+1) + [C; 0]*e(t) = 0
% Two kinds of entry are peeled off before the QZ step, as they need none:
% an entry that a row sets to zero on its own (the ratio of an objective
% multiplier under a constant discount factor), and a forward-looking entry
% that occurs in one row only and so feeds no other (a recursive value such
% as U = u + beta*E U(+1)); the latter is solved from the others afterwards.
% Of the core, the static entries (at t only) are eliminated, and the rest,
% x_d, is solved by the generalised Schur decomposition of the pencil in
% w(t) = [x_s(t-1); x_d(t)]:
%   [0 lead; I 0] E_t w(t+1) = [-lag_s -now; 0 P] w(t),  x_s = P*x_d
% Its eigenvalues of modulus below 1, with the peeled entries' roots, must be
% as many as the predetermined x_s(t-1) (Blanchard-Kahn); the stable block
% then gives x_d(t) from x_s(t-1).
N = size(F.now, 1);
s = F.states;
n_s = numel(s);
C = [C; sparse(N - size(C, 1), size(C, 2))];
[core, core_rows, trailing, trailing_rows] = peel(F, C);
a0 = full(F.now(sub2ind([N N], trailing_rows, trailing)));
a1 = full(F.lead(sub2ind([N N], trailing_rows, trailing)));
trailing_roots = -a0 ./ a1;

part = @(A) A(core_rows, core);
[~, s_core] = ismember(s, core);
[ghx_c, ghu_c, eigenvalues] = core_solution(part(F.lag), part(F.now), part(F.lead), C(core_rows, :), ...
                                            s_core, trailing_roots);
ghx = zeros(N, n_s);
ghu = zeros(N, size(C, 2));
ghx(core, :) = ghx_c;
ghu(core, :) = ghu_c;
% A trailing entry x_j of row r: a0*x_j(t) + a1*E_t x_j(t+1) + (the core's
% terms) = 0 with x_j(t) = P*x_s(t-1) + Q*e(t) and x_s(t) = A*x_s(t-1) + B*e(t),
% so P*(a0*I + a1*A) = -(the core's terms in x_s(t-1)); entries with the same
% a0 and a1 (the values of one class's instances) share one factorisation.
A = ghx(s, :);
B = ghu(s, :);
next = F.lead(trailing_rows, core) * ghx_c;
P = -full(F.lag(trailing_rows, s) + F.now(trailing_rows, core) * ghx_c + next * A);
[pairs, ~, group] = unique([a0(:), a1(:)], 'rows');
for g = 1:size(pairs, 1)
  in = group == g;
  P(in, :) = P(in, :) / (pairs(g, 1) * eye(n_s) + pairs(g, 2) * A);
end
ghx(trailing, :) = P;
ghu(trailing, :) = -(repmat(a1(:), 1, size(B, 2)) .* (P * B) + F.now(trailing_rows, core) * ghu_c + next * B ...
                     + full(C(trailing_rows, :))) ./ repmat(a0(:), 1, size(B, 2));
end

function [core, core_rows, trailing, trailing_rows] = peel(F, C)
% Entries set to zero by a row of their own, repeatedly (each removal may
% leave another such row), then the trailing entries: outside the states, at
% t and t+1 (at both) in one row only, one per row. What remains is the core.
N = size(F.now, 1);
state = false(N, 1);
state(F.states) = true;
kept_rows = true(N, 1);
kept_cols = true(N, 1);
while true
  entries = sum([F.lag(:, kept_cols), F.now(:, kept_cols), F.lead(:, kept_cols), C] ~= 0, 2);
  [r, j] = find(F.now(:, kept_cols) ~= 0);
  live = find(kept_cols);
  j = live(j(:));
  r = r(:);
  single = find(kept_rows(r) & entries(r) == 1 & ~state(j));
  if isempty(single)
    break;
  end
  [zero, first] = unique(j(single), 'first');
  kept_rows(r(single(first(:)))) = false;
  kept_cols(zero) = false;
end
in_rows = @(A) A(kept_rows, :) ~= 0;
occurs = in_rows(F.lag) | in_rows(F.now) | in_rows(F.lead);
[r, j] = find(occurs);
live_rows = find(kept_rows);
r = live_rows(r(:));
j = j(:);
count = accumarray(j, 1, [N 1]);
at = sub2ind([N N], r, j);
candidate = kept_cols(j) & ~state(j) & count(j) == 1 & full(F.lead(at)) ~= 0 & full(F.now(at)) ~= 0;
% One per row; another trailing entry cannot be in that row, as it occurs in its own only.
[trailing_rows, first] = unique(r(candidate), 'first');
j = j(candidate);
trailing = j(first(:));
trailing_rows = trailing_rows(:);
kept_rows(trailing_rows) = false;
kept_cols(trailing) = false;
core = find(kept_cols);
core_rows = find(kept_rows);
end

function [ghx, ghu, eigenvalues] = core_solution(lag, now, lead, C, s, extra_roots)
% The core's solution: static entries eliminated, the rest by QZ.
N = size(now, 1);
n_s = numel(s);
static = find(~any(lag ~= 0, 1) & ~any(lead ~= 0, 1))';
[eliminate, pivot_rows, other_rows, D] = static_elimination(now(:, static));
if ~eliminate
  static = zeros(0, 1);
end
dynamic = setdiff((1:N)', static);
reduce = @(A) A(other_rows, dynamic) - D * A(pivot_rows, dynamic);
[~, s_in_dynamic] = ismember(s, dynamic);

R = stable_solution(reduce(lag), reduce(now), reduce(lead), s_in_dynamic, extra_roots);
eigenvalues = R.eigenvalues;
ghx = zeros(N, n_s);
ghx(dynamic, :) = R.ghx;
if ~isempty(static)
  % The pivot rows give the static entries from the others at t and t+1.
  rest = lag(:, s) + now(:, dynamic) * R.ghx + lead(:, dynamic) * (R.ghx * R.ghx(s_in_dynamic, :));
  ghx(static, :) = -(now(pivot_rows, static) \ full(rest(pivot_rows, :)));
end
% With E_t x(t+1) = ghx*x_s(t) = ghx*P*x(t) the equations give x(t)'s response to e(t).
P = sparse(1:n_s, s, 1, n_s, N);
impact = lead * sparse(ghx) * P + now;
ghu = -full(impact \ C);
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

function R = stable_solution(lag, now, lead, s, extra_roots)
% The decision rule x(t) = R.ghx*x(s, t-1) of lag*x(t-1) + now*x(t) + lead*E_t x(t+1) = 0;
% extra_roots are the peeled entries' roots, which count for Blanchard-Kahn.
N = size(now, 1);
n_s = numel(s);
if N == 0
  R.ghx = zeros(0, 0);
  R.eigenvalues = sort_roots(extra_roots(:));
  check_blanchard_kahn(abs(extra_roots(:)), n_s);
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
R.eigenvalues = sort_roots([lambda; extra_roots(:)]);
check_blanchard_kahn(abs(R.eigenvalues), n_s);

[AA, BB, Q, Z] = ordqz(AA, BB, Q, Z, modulus < 1);
Z11 = Z(1:n_s, 1:n_s);
Z21 = Z(n_s + 1:end, 1:n_s);
if n_s > 0 && rcond(Z11) < 1e-12
  error('tarn:solve:rank', ['tarn.solve: the stable roots do not determine the predetermined variables ' ...
        '(rank condition fails): no unique stable solution']);
end
R.ghx = Z21 / Z11;
end

function roots = sort_roots(roots)
[~, order] = sort(abs(roots));
roots = roots(order);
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
