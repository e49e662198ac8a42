function F = first_order_form(A, n, leads)
% The linear system sum_k A_k y(t+k) = 0 (A = [A_leads(1) ... A_leads(end)],
% n columns each) with leads and lags of one period only:
%   F.lag*x(t-1) + F.now*x(t) + F.lead*E_t x(t+1) = 0,  x = [y; auxiliaries]
% A lag of j >= 2 periods goes through y_lag_i(t) = y(t-i), i = 1..j-1, and a
% lead of k >= 2 through y_lead_i(t) = E_t y(t+i), i = 1..k-1.
%   F.n               the number of original unknowns (x(1:n) = y)
%   F.states          the entries of x that occur at t-1 (the state is x(F.states, t-1))
%   F.state_variable  for every state its unknown in y, F.state_lag its lag
K = numel(leads);
n_eq = size(A, 1);
present = reshape(any(A ~= 0, 1), n, K);
max_lag = zeros(n, 1);
max_lead = zeros(n, 1);
for v = 1:n
  at = leads(present(v, :));
  max_lag(v) = max([0, -at]);
  max_lead(v) = max([0, at]);
end
lag_aux = max(max_lag - 1, 0);
lead_aux = max(max_lead - 1, 0);
lag_first = n + [0; cumsum(lag_aux)];
lead_first = lag_first(end) + [0; cumsum(lead_aux)];
N = lead_first(end);

% Triplets of the three matrices: model rows, then one row per auxiliary.
[R, C, V] = find(A);
R = R(:); C = C(:); V = V(:);
v = mod(C - 1, n) + 1;
k = leads(floor((C - 1) / n) + 1)';
col = v;
far_lag = k <= -2;
col(far_lag) = lag_first(v(far_lag)) + (-k(far_lag) - 1);
far_lead = k >= 2;
col(far_lead) = lead_first(v(far_lead)) + (k(far_lead) - 1);
which = sign(k);
which(far_lag) = -1;
which(far_lead) = 1;

row = n_eq;
aux_rows = zeros(N - n, 1); aux_cols = zeros(N - n, 1); aux_prev = zeros(N - n, 1); aux_dir = zeros(N - n, 1);
a = 0;
for u = 1:n
  for i = 1:lag_aux(u)
    a = a + 1;
    aux_cols(a) = lag_first(u) + i;
    aux_prev(a) = previous(u, i, lag_first);
    aux_dir(a) = -1;
  end
end
for u = 1:n
  for i = 1:lead_aux(u)
    a = a + 1;
    aux_cols(a) = lead_first(u) + i;
    aux_prev(a) = previous(u, i, lead_first);
    aux_dir(a) = 1;
  end
end
aux_rows(:) = row + (1:N - n)';
% y_aux_i(t) - y_aux_(i-1)(t -/+ 1) = 0 (y_aux_0 = y)
R = [R; aux_rows; aux_rows];
col = [col; aux_cols; aux_prev];
V = [V; ones(N - n, 1); -ones(N - n, 1)];
which = [which; zeros(N - n, 1); aux_dir];

F.n = n;
F.lag = sparse(R(which == -1), col(which == -1), V(which == -1), N, N);
F.now = sparse(R(which == 0), col(which == 0), V(which == 0), N, N);
F.lead = sparse(R(which == 1), col(which == 1), V(which == 1), N, N);
F.states = find(any(F.lag ~= 0, 1))';
F.state_variable = zeros(numel(F.states), 1);
F.state_lag = ones(numel(F.states), 1);
for j = 1:numel(F.states)
  x = F.states(j);
  if x <= n
    F.state_variable(j) = x;
  else
    u = find(lag_first < x, 1, 'last');
    F.state_variable(j) = u;
    F.state_lag(j) = x - lag_first(u) + 1;
  end
end
end

function x = previous(u, i, first)
% The entry of x one step closer to y: y itself for i = 1.
if i == 1
  x = u;
else
  x = first(u) + i - 1;
end
end
