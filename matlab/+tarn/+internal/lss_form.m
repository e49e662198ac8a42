function [A, B, C, D, index, lag] = lss_form(sol)
% LSS_FORM  The solution SOL as a first-order autoregression of its states.
% With x(t) the states of period t+1 (x(t)(j) = y(index(j), t+1-lag(j))),
% all in deviations from the steady state,
%   x(t) = A*x(t-1) + B*e(t),    y(t) = C*x(t-1) + D*e(t).
% The states are sol's (index and lag begin with sol.state_index and
% sol.state_lag). A state lagged L > 1 periods is the same variable's state
% lagged L-1 periods one period earlier; missing intermediate lags are
% appended as further states.
index = sol.state_index(:);
lag = sol.state_lag(:);
nx = numel(index);
[index, lag] = with_intermediate_lags(index, lag);
nz = numel(index);

C = [sol.ghx, zeros(numel(sol.vars), nz - nx)];
D = sol.ghu;
A = zeros(nz, nz);
B = zeros(nz, size(D, 2));
current = lag == 1;
A(current, :) = C(index(current), :);
B(current, :) = D(index(current), :);
older = find(~current);
if ~isempty(older)
  [~, previous] = ismember([index(older), lag(older) - 1], [index, lag], 'rows');
  A(sub2ind([nz nz], older, previous)) = 1;
end
end

function [index, lag] = with_intermediate_lags(index, lag)
wanted = zeros(sum(lag - 1), 2);
filled = 0;
for j = find(lag(:)' > 1)
  wanted(filled + (1:lag(j) - 1), :) = [repmat(index(j), lag(j) - 1, 1), (1:lag(j) - 1)'];
  filled = filled + lag(j) - 1;
end
missing = unique(wanted(~ismember(wanted, [index, lag], 'rows'), :), 'rows');
index = [index; missing(:, 1)];
lag = [lag; missing(:, 2)];
end
