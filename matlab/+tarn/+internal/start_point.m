function [u, F, J, run] = start_point(Z, B, P, u, fixed, projected, blocks, run)
% Prepares the starting values u of the blocks `blocks` (a mask over the
% blocks B of the steady-state system Z, Jacobian pattern P) for the block
% solver, and returns the residuals F and Jacobian J there.
%  - A block whose equations cannot be evaluated at its start (log(1-n) at
%    n = 1) has its values but the `fixed` ones moved, by a few factors in
%    turn, until they can.
%  - The unknowns that TARN introduces (multipliers, objective values,
%    objective multipliers' ratios) need no guess: the `projected` ones,
%    where they share a block with the model's own variables, start at the
%    least-squares solution of the block's equations, which are linear in
%    the multipliers, given the other unknowns (a Gauss-Newton step from
%    their starting values, so that a guess still counts where the
%    equations leave them free, taken where it cuts the block's residuals
%    by a fifth). Their signs follow from the equations, whichever way the
%    constraints are written.
F = tarn.internal.steady_residuals(Z, u);
run.residual_evaluations = run.residual_evaluations + 1;
[u, F, run] = repair_domain(Z, B, P, u, fixed, F, blocks, run);
J = tarn.internal.steady_jacobian(Z, u);
run.jacobian_evaluations = run.jacobian_evaluations + 1;

mixed = tarn.internal.group_sum(B.col_block, double(~Z.introduced), B.count) > 0 & blocks;
projected = projected & mixed(B.col_block);
holding = tarn.internal.group_sum(B.col_block, double(projected), B.count) > 0;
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
% Only where the step is predicted to cut a block's residuals by a fifth
% (the model is exact where they are linear): a good guess is left as it is.
predicted = tarn.internal.group_sum(B.row_block(eqs), (F(eqs) + A * step) .^ 2, B.count);
worth = predicted < 0.64 * tarn.internal.group_sum(B.row_block(eqs), F(eqs) .^ 2, B.count);
step(~worth(B.col_block(cols))) = 0;
if ~any(step)
  return;
end
% A block that the projection takes out of the equations' domain, or whose
% residuals it does not decrease (the ratios enter nonlinearly), tries half
% and a quarter of its step, and else keeps its starting values.
before = tarn.internal.group_sum(B.row_block, F .^ 2, B.count);
projection = u;
F_projected = F;
pending = tarn.internal.group_sum(B.col_block(cols), double(step ~= 0), B.count) > 0;
for fraction = [1, 0.5, 0.25]
  moved = pending(B.col_block(cols));
  trial = projection;
  trial(cols(moved)) = u(cols(moved)) + fraction * step(moved);
  F_trial = tarn.internal.steady_residuals(Z, trial);
  run.residual_evaluations = run.residual_evaluations + 1;
  after = tarn.internal.group_sum(B.row_block, F_trial .^ 2, B.count);
  better = pending & after < before;
  pending = pending & ~better;
  if any(better)
    kept = projection;
    kept(better(B.col_block)) = trial(better(B.col_block));
    if isequal(kept, trial)
      F_projected = F_trial;
    else
      F_projected = tarn.internal.steady_residuals(Z, kept);
      run.residual_evaluations = run.residual_evaluations + 1;
    end
    projection = kept;
  end
  if ~any(pending)
    break;
  end
end
if isequal(projection, u)
  return;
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
  bad = blocks & tarn.internal.group_sum(B.row_block, double(isnan(F)), B.count) > 0;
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
  mended = bad & tarn.internal.group_sum(B.row_block, double(isnan(F_trial)), B.count) == 0;
  if any(mended)
    keep = mended(B.col_block);
    u(keep) = trial(keep);
    F = tarn.internal.steady_residuals(Z, u);
    run.residual_evaluations = run.residual_evaluations + 1;
  end
end
end
