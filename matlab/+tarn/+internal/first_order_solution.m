function R = first_order_solution(F, C, options)
% The stable solution x(t) = R.ghx*x(F.states, t-1) + R.ghu*e(t) of
%   F.lag*x(t-1) + F.now*x(t) + F.lead*E_t x(t+1) + [C; 0]*e(t) = 0
% Sparse reductions come first, as they need no decomposition: an entry that
% a row sets to zero on its own (the ratio of an objective multiplier under
% a constant discount factor) and a forward-looking entry that occurs in one
% row only and so feeds no other (a recursive value U = u + beta*E U(+1)),
% solved from the others afterwards; then the static entries (at t only),
% eliminated by a sparse factorisation. What remains, the dynamic core, is
% solved by the generalised Schur decomposition (tarn.internal.klein) or, for
% a large core, by cyclic reduction (tarn.internal.cycle_reduction), whose
% answer is accepted once it is checked: stable, with a small residual and
% the peeled entries' roots unstable. Otherwise the Schur decomposition
% decides, and explains a failure.
%   options.method      'auto' (cyclic reduction for a core of more than
%                       options.qz_size dynamic entries), 'qz' or
%                       'cycle_reduction'
%   options.qz_criterium  roots of modulus below it are stable
% R.ghx, R.ghu, R.eigenvalues (sorted by modulus: every root after the
% Schur decomposition, the stable ones after cyclic reduction), R.method
% ('qz' or 'cycle_reduction'), R.failure ([] or what failed, see
% tarn.internal.solve_failure).
N = size(F.now, 1);
s = F.states;
n_s = numel(s);
C = [C; sparse(N - size(C, 1), size(C, 2))];
R = struct('ghx', [], 'ghu', [], 'eigenvalues', [], 'method', '', 'failure', []);
[core, core_rows, trailing, trailing_rows, held] = peel(F, C);
a0 = full(F.now(sub2ind([N N], trailing_rows, trailing)));
a1 = full(F.lead(sub2ind([N N], trailing_rows, trailing)));
trailing_roots = -a0 ./ a1;

part = @(A) A(core_rows, core);
[~, s_core] = ismember(s, core);
[ghx_c, ghu_c, R] = core_solution(part(F.lag), part(F.now), part(F.lead), C(core_rows, :), s_core, ...
                                  trailing_roots, options, R);
if ~isempty(R.failure)
  return;
end
% A state that a row of its own holds at zero (a bond in zero net supply)
% stays in the core for its lags; its responses are exactly zero, not the
% rounding that the core's factorisations leave.
ghx_c(held, :) = 0;
ghu_c(held, :) = 0;
R.ghx = zeros(N, n_s);
R.ghu = zeros(N, size(C, 2));
R.ghx(core, :) = ghx_c;
R.ghu(core, :) = ghu_c;
% A trailing entry x_j of row r: a0*x_j(t) + a1*E_t x_j(t+1) + (the core's
% terms) = 0 with x_j(t) = P*x_s(t-1) + Q*e(t) and x_s(t) = A*x_s(t-1) + B*e(t),
% so P*(a0*I + a1*A) = -(the core's terms in x_s(t-1)); entries with the same
% a0 and a1 (the values of one class's instances) share one factorisation.
A = R.ghx(s, :);
B = R.ghu(s, :);
% The core's entries at t+1 in these equations, few or none: their expectation
% at t is the rows `ahead` of ghx_c times the state at t.
lead_c = F.lead(trailing_rows, core);
ahead = find(any(lead_c ~= 0, 1));
lead_c = lead_c(:, ahead);
P = -full(F.lag(trailing_rows, s) + F.now(trailing_rows, core) * ghx_c + lead_c * (ghx_c(ahead, :) * A));
[pairs, ~, group] = unique([a0(:), a1(:)], 'rows');
for g = 1:size(pairs, 1)
  in = group == g;
  P(in, :) = P(in, :) / (pairs(g, 1) * eye(n_s) + pairs(g, 2) * A);
end
R.ghx(trailing, :) = P;
R.ghu(trailing, :) = -(repmat(a1(:), 1, size(B, 2)) .* (P * B) + F.now(trailing_rows, core) * ghu_c ...
                       + lead_c * (ghx_c(ahead, :) * B) ...
                       + full(C(trailing_rows, :))) ./ repmat(a0(:), 1, size(B, 2));
end

function [core, core_rows, trailing, trailing_rows, held] = peel(F, C)
% Entries set to zero by a row of their own, repeatedly (each removal may
% leave another such row), then the trailing entries: outside the states, at
% t and t+1 (at both) in one row only, one per row. What remains is the core.
% A state set to zero stays in the core with its row, as the core's
% dynamics are in its states: held are its places in core.
N = size(F.now, 1);
state = false(N, 1);
state(F.states) = true;
kept_rows = true(N, 1);
kept_cols = true(N, 1);
zero_row = zeros(N, 1);
while true
  entries = sum([F.lag(:, kept_cols), F.now(:, kept_cols), F.lead(:, kept_cols), C] ~= 0, 2);
  [r, j] = find(F.now(:, kept_cols) ~= 0);
  live = find(kept_cols);
  j = live(j(:));
  r = r(:);
  single = find(kept_rows(r) & entries(r) == 1);
  if isempty(single)
    break;
  end
  [zero, first] = unique(j(single), 'first');
  zero_row(zero) = r(single(first(:)));
  kept_rows(zero_row(zero)) = false;
  kept_cols(zero) = false;
end
zero_states = find(~kept_cols & state);
kept_rows(zero_row(zero_states)) = true;
kept_cols(zero_states) = true;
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
[~, held] = ismember(zero_states, core);
end

function [ghx, ghu, R] = core_solution(lag, now, lead, C, s, extra_roots, options, R)
% The core's solution: static entries eliminated, the dynamic rest solved,
% then the static entries from the pivot rows at t and t+1.
N = size(now, 1);
n_s = numel(s);
ghx = [];
ghu = [];
static = find(~any(lag ~= 0, 1) & ~any(lead ~= 0, 1))';
[eliminate, pivot_rows, other_rows, D] = static_elimination(now(:, static));
if ~eliminate
  static = zeros(0, 1);
end
dynamic = setdiff((1:N)', static);
reduce = @(A) A(other_rows, dynamic) - D * A(pivot_rows, dynamic);
[~, s_d] = ismember(s, dynamic);
A0 = reduce(lag);
A1 = reduce(now);
A2 = reduce(lead);
% The dynamic entries that occur at t+1 (ahead): E_t x_ahead(t+1) = GG*x_s(t-1).
ahead = find(any(lead(:, dynamic) ~= 0, 1))';
[G, GG, ghu_d, R] = dynamic_solution(A0, A1, A2, C(other_rows, :) - D * C(pivot_rows, :), s_d, ahead, ...
                                     extra_roots, options, R);
if ~isempty(R.failure)
  return;
end

ghx = zeros(N, n_s);
ghu = zeros(N, size(C, 2));
ghx(dynamic, :) = G;
ghu(dynamic, :) = ghu_d;
if ~isempty(static)
  % The pivot rows give the static entries from the others at t and t+1.
  next = lead(pivot_rows, dynamic(ahead));
  rest_x = lag(pivot_rows, s) + now(pivot_rows, dynamic) * G + next * GG;
  rest_u = C(pivot_rows, :) + now(pivot_rows, dynamic) * ghu_d + next * (G(ahead, :) * ghu_d(s_d, :));
  X1 = now(pivot_rows, static);
  ghx(static, :) = -(X1 \ full(rest_x));
  ghu(static, :) = -(X1 \ full(rest_u));
end
end

function [G, GG, H, R] = dynamic_solution(A0, A1, A2, C, s, ahead, extra_roots, options, R)
% The dynamic core by cyclic reduction when it is large (or asked for) and
% its answer passes the checks; by the Schur decomposition otherwise. A2 is
% zero outside the columns `ahead`; GG = G(ahead, :)*G(s, :). H is the
% response to the shocks: with E_t x(t+1) = G*x_s(t) the equations give
% (A1 + A2*G*P_s)*x(t) + C*e(t) = 0. Cyclic reduction finds the roots
% strictly inside the unit circle; the roots below the criterium, unit
% roots included, are those of the solvent Y = G/criterium of
% A0 + criterium*A1*Y + criterium^2*A2*Y^2 = 0.
m = size(A1, 1);
criterium = options.qz_criterium;
large = strcmp(options.method, 'cycle_reduction') || (strcmp(options.method, 'auto') && m > options.qz_size);
if large && all(abs(extra_roots) >= criterium)
  [G, H, converged] = tarn.internal.cycle_reduction(A0, criterium * A1, criterium^2 * A2, s, criterium * full(C));
  G = criterium * G;
  if converged
    roots = eig(G(s, :));
    GG = G(ahead, :) * G(s, :);
    residual = A0(:, s) + A1 * G + A2(:, ahead) * GG;
    size_of = norm(A0, 1) + norm(A1, 1) * max(1, norm(G, 1)) + norm(A2, 1) * max(1, norm(G, 1))^2;
    if all(abs(roots) < criterium) && norm(residual, 1) <= 1e-10 * size_of
      R.eigenvalues = sort_roots([roots; extra_roots(:)]);
      R.method = 'cycle_reduction';
      return;
    end
  end
end
[G, R.eigenvalues, R.failure] = tarn.internal.klein(A0, A1, A2, s, extra_roots, criterium);
R.method = 'qz';
GG = [];
H = [];
if ~isempty(R.failure)
  return;
end
GG = G(ahead, :) * G(s, :);
impact = full(A1);
impact(:, s) = impact(:, s) + A2(:, ahead) * G(ahead, :);
H = -(impact \ full(C));
end

function roots = sort_roots(roots)
[~, order] = sort(abs(roots));
roots = roots(order);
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
