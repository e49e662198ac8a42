function [u, F, J, run] = start_point(Z, B, P, u, given, blocks, run)
% Prepares the starting values u of the blocks `blocks` (a mask over the
% blocks B of the steady-state system Z, Jacobian pattern P) for the block
% solver, and returns the residuals F and Jacobian J there. `given` marks
% the values the caller or the model file gave.
%  - A block whose equations cannot be evaluated at its start (log(1-n) at
%    n = 1) has the values it did not get from the caller moved, by a few
%    factors in turn, until they can.
%  - The unknowns that TARN introduces (multipliers, objective values,
%    objective multipliers' ratios) need no guess: where they share a
%    block with the model's own variables, they start at the least-squares
%    solution of the block's equations, which are linear in the
%    multipliers, given the other unknowns. Their signs follow from the
%    equations, whichever way the constraints are written.
F = tarn.internal.steady_residuals(Z, u);
run.residual_evaluations = run.residual_evaluations + 1;
[u, F, run] = repair_domain(Z, B, P, u, given, F, blocks, run);
J = tarn.internal.steady_jacobian(Z, u);
run.jacobian_evaluations = run.jacobian_evaluations + 1;

mixed = accumarray(B.col_block, double(~Z.introduced), [B.count 1]) > 0 & blocks;
projected = Z.introduced & ~given & mixed(B.col_block);
holding = accumarray(B.col_block, double(projected), [B.count 1]) > 0;
eqs = find(holding(B.row_block));
eqs = eqs(~isnan(F(eqs)));
cols = find(projected);
if isempty(cols) || isempty(eqs)
  return;
end
[i, j, v] = find(J(eqs, cols));
own = B.row_block(eqs(i)) == B.col_block(cols(j)) & isfinite(v);
A = sparse(i(own), j(own), v(own), numel(eqs), numel(cols));
AA = A' * A;
mu = 1e-12 * max(1e-300, full(max(diag(AA))));
step = -((AA + mu * speye(numel(cols))) \ (A' * F(eqs)));
step(~isfinite(step)) = 0;
projection = u;
projection(cols) = u(cols) + step;
F_projected = tarn.internal.steady_residuals(Z, projection);
run.residual_evaluations = run.residual_evaluations + 1;
% A block that the projection takes out of the equations' domain keeps its
% starting values.
lost = accumarray(B.row_block, double(isnan(F_projected) & ~isnan(F)), [B.count 1]) > 0;
if any(lost)
  back = lost(B.col_block);
  projection(back) = u(back);
  F_projected = tarn.internal.steady_residuals(Z, projection);
  run.residual_evaluations = run.residual_evaluations + 1;
end
u = projection;
F = F_projected;
J = tarn.internal.steady_jacobian(Z, u);
run.jacobian_evaluations = run.jacobian_evaluations + 1;
end

function [u, F, run] = repair_domain(Z, B, P, u, fixed, F, blocks, run)
% fixed: the values not to move.
factors = [0.5, 2, 0.1, 10, -1, 0.9, 1.1, -0.5, -2];
start = u;
for f = factors
  bad = blocks & accumarray(B.row_block, double(isnan(F)), [B.count 1]) > 0;
  if ~any(bad)
    return;
  end
  % The block's own unknowns in its equations that cannot be evaluated.
  eqs = find(isnan(F) & bad(B.row_block));
  [i, j] = find(P(eqs, :));
  own = B.row_block(eqs(i)) == B.col_block(j);
  suspects = false(size(u));
  suspects(j(own)) = true;
  suspects = suspects & ~fixed;
  if ~any(suspects)
    return;
  end
  trial = u;
  trial(suspects) = start(suspects) * f;
  trial(suspects & start == 0) = f;
  F_trial = tarn.internal.steady_residuals(Z, trial);
  run.residual_evaluations = run.residual_evaluations + 1;
  mended = bad & accumarray(B.row_block, double(isnan(F_trial)), [B.count 1]) == 0;
  if any(mended)
    keep = mended(B.col_block);
    u(keep) = trial(keep);
    F = tarn.internal.steady_residuals(Z, u);
    run.residual_evaluations = run.residual_evaluations + 1;
  end
end
end
