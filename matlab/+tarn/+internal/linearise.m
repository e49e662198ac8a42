function L = linearise(M, S, y, data_params, data_shocks)
% The derivatives of the normalised equations at the values y of the
% unknowns (S = system_layout(M)) and the shocks data_shocks, by time index:
%   L.leads   the time indices k = L.leads(1)..L.leads(end) (0 included)
%   L.A       n_eq x (n*K) sparse: block j holds the derivatives with respect
%             to the unknowns at t+L.leads(j)
%   L.A_inf   n_eq x n: with respect to the steady-state values x[inf]
%   L.C       n_eq x n_shocks: with respect to the shocks
%   L.shock_periods, L.C_dated  the shocks' derivatives split by the period
%             in which each shock occurs: block j of L.C_dated (n_shocks
%             columns) for the shocks of t + L.shock_periods(j), which add up
%             to L.C (a first-order condition moves a term, and the shocks in
%             it, from another period to t); from <out>_DATED.m, or all at t
%             for a model compiled without that file
% A row scaled by an objective multiplier mu, F = sum_k mu(t+k)*f_k, is
% divided by mu(t); its derivative with respect to the ratio g(t+m) is
% sum_k f_k * d(mu(t+k)/mu(t))/dg(t+m), with mu(t+k)/mu(t) = g(t+1)...g(t+k)
% for k > 0 and 1/(g(t)...g(t+k+1)) for k < 0, every g at its value.
data_vars = tarn.internal.generated_inputs(M, S, y);
n_v = numel(data_vars);
n_s = numel(data_shocks);
if isempty(M.files.dated)
  J = M.files.jac(data_params, data_vars, data_shocks, ones(M.files.n_E, 1));
  L.shock_periods = 0;
  L.C_dated = J(:, n_v + 1:end);
else
  % The dated equations' derivatives are the Jacobian's, the shocks split.
  L.shock_periods = M.shock_periods(:)';
  K_s = numel(L.shock_periods);
  [~, JV, L.C_dated] = M.files.dated(data_params, data_vars, repmat(data_shocks, 1, K_s));
  J = [JV, L.C_dated * repmat(speye(n_s), K_s, 1)];
end
n = numel(S.names);
n_eq = size(J, 1);
index = M.files.column_index;
position = S.position(M.files.column_variable);
finite = ~isinf(index);
L.leads = min([0; index(finite)]):max([0; index(finite)]);
K = numel(L.leads);
[entry_rows, cols, values] = find(J(:, 1:n_v));
entry_rows = entry_rows(:); cols = cols(:); values = values(:);
ratio = S.is_ratio(position(cols));
unscaled = ratio & S.scale(entry_rows) ~= position(cols);
if any(unscaled)
  r = entry_rows(find(unscaled, 1));
  error('tarn:unsupported', 'the equation ''%s'' holds an objective multiplier that does not scale it', ...
        M.equations(r).label);
end

% The other unknowns: one entry each, in the block of its time index.
plain = ~ratio & finite(cols);
block_col = (index(cols(plain)) - L.leads(1)) * n + position(cols(plain));
R = entry_rows(plain); Cc = block_col; V = values(plain);

% The ratios: an entry at index k spreads over the ratios at t+1..t+k
% (k > 0) or t+k+1..t (k < 0), with the derivative sign(k)*f_k*g^(k-1).
% (Octave's repelem fails on empty input, hence the test.)
e = find(ratio & finite(cols) & index(cols) ~= 0);
if ~isempty(e)
  k = index(cols(e));
  count = abs(k);
  d = sign(k) .* values(e) .* y(position(cols(e))) .^ (k - 1);
  within = (1:sum(count))' - repelem(cumsum(count) - count, count);
  m = within + repelem(min(k, 0), count);
  R = [R; repelem(entry_rows(e), count)];
  Cc = [Cc; (m - L.leads(1)) * n + repelem(position(cols(e)), count)];
  V = [V; repelem(d, count)];
end
L.A = sparse(R, Cc, V, n_eq, n * K);
at_inf = ~ratio & ~finite(cols);
L.A_inf = sparse(entry_rows(at_inf), position(cols(at_inf)), values(at_inf), n_eq, n);
L.C = J(:, n_v + 1:end);
end
