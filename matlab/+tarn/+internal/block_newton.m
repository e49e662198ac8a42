function [u, F, J, run] = block_newton(Z, B, u, F, J, run, options)
% Solves the blocks B (steady_blocks) of the steady-state system Z in their
% order by a trust-region Newton method with Powell's dogleg step and
% scaling, starting from u with residuals F and Jacobian J there.
%
% Every block has its own trust region and its own scaling (update_scale).
% The blocks are solved together, one evaluation of the equations per
% iteration: a block whose earlier blocks have been solved is solved in its
% own right; one whose earlier blocks still move follows them, its step
% computed for the residuals that their steps are predicted to leave. A
% trial point at which a block's residuals are not finite (outside the
% equations' domain) is shortened like any step that does not decrease
% them; a block whose step is rejected takes back the steps of the blocks
% after it as well.
%
% As in Powell's hybrid method, the Jacobian is evaluated only where the
% secant updates of it (Schubert's, which keep its sparsity) are not good
% enough: unless the last step cut the residuals tenfold, after a block
% failed twice in a row, and before a block is given up. J on entry must
% be the Jacobian at u.
%
% run carries the state across calls (radius, scale, per block: state,
% iterations, why it stopped) and counts the evaluations; a block's state is
% 'open', 'solved', 'failed' or 'blocked' (an earlier block failed).
% options: tol, max_iter (iterations of a block once the blocks before it
% are solved), deadline (a tic value and seconds).
count = B.count;
levels = max(B.level);
of_level = arrayfun(@(l) find(B.level == l), 1:levels, 'UniformOutput', false);
rows_of_level = arrayfun(@(l) find(B.level(B.row_block) == l), 1:levels, 'UniformOutput', false);
cols_of_level = arrayfun(@(l) find(B.level(B.col_block) == l), 1:levels, 'UniformOutput', false);
[pattern_rows, pattern_cols] = find(B.pattern);
current = true;   % J is the Jacobian at u, not an update

while true
  state = block_states(B, F, run.failed, options.tol, of_level);
  unsolved = ~state.solved & ~state.blocked & ~run.failed;
  run.state(state.solved) = {'solved'};
  run.state(state.blocked) = {'blocked'};
  if ~any(unsolved)
    break;
  end
  ready = unsolved & state.preceded;
  % A block whose earlier blocks have just been solved starts its own solve
  % with a fresh trust region.
  starts = ready & ~run.ready;
  run.radius(starts) = NaN;
  run.failures(starts) = 0;
  run.ready = ready;
  if toc(options.deadline.start) > options.deadline.seconds
    run = stop(run, find(ready), sprintf('the time limit of %g s was reached', options.deadline.seconds));
    run = stop(run, find(unsolved & ~ready), 'not reached: the time limit ran out first');
    break;
  end
  unusable = ready & ~state.finite;
  if any(unusable)
    run = stop(run, find(unusable), 'its equations cannot be evaluated there');
    continue;
  end
  run.iterations(ready) = run.iterations(ready) + 1;
  exhausted = ready & run.iterations > options.max_iter;
  if any(exhausted)
    run = stop(run, find(exhausted), sprintf('no convergence in %d iterations', options.max_iter));
    continue;
  end
  % A block whose residuals have not fallen by a percent in 20 iterations
  % is not getting anywhere (its iterates may run off towards a solution
  % at infinity).
  norm2 = tarn.internal.group_sum(B.row_block, F .^ 2, count);
  better = ready & (norm2 < 0.98 * run.best | run.iterations == 1);
  run.best(better) = norm2(better);
  run.best_at(better) = run.iterations(better);
  stuck = ready & run.iterations - run.best_at >= 20;
  if any(stuck)
    if ~current
      [J, current, run] = refresh(Z, u, run);
      run.best_at(stuck) = run.iterations(stuck);
      continue;
    end
    run = stop(run, find(stuck), 'the residuals did not fall by 1% in 20 iterations');
    continue;
  end

  % The steps, level by level: the residuals a block starts from are
  % those its earlier blocks' steps are predicted to leave.
  moving = unsolved & state.finite;
  run.scale = update_scale(run.scale, J, B, moving, u);
  starting = moving & isnan(run.radius);
  if any(starting)
    size_b = sqrt(tarn.internal.group_sum(B.col_block, (run.scale .* u) .^ 2, count));
    run.radius(starting) = max(size_b(starting), 1);
  end
  [p, base, predicted, flat] = steps(B, F, J, moving, run.scale, run.radius, of_level, rows_of_level, ...
                                     cols_of_level);
  stationary = ready & flat & base > 0;
  if any(stationary)
    if ~current
      [J, current, run] = refresh(Z, u, run);
      continue;
    end
    run = stop(run, find(stationary), 'a stationary point of the residuals'' norm that is no solution');
    p(stationary(B.col_block)) = 0;
    moving = moving & ~stationary;
  end

  trial = u + p;
  F_trial = tarn.internal.steady_residuals(Z, trial);
  run.residual_evaluations = run.residual_evaluations + 1;
  reached = tarn.internal.group_sum(B.row_block, F_trial .^ 2, count);
  reached(isnan(reached)) = Inf;
  step_norm = sqrt(tarn.internal.group_sum(B.col_block, (run.scale .* p) .^ 2, count));
  gain = base - predicted;
  ratio = (base - reached) ./ gain;
  no_gain = gain <= 0;
  ratio(no_gain & reached <= base) = 1;
  ratio(no_gain & reached > base) = -Inf;
  % A block that did not move has nothing to take back.
  still = step_norm == 0;
  good = moving & (ratio > 1e-4 | still);
  % A block is judged on its own only where the blocks before it kept
  % their steps; otherwise it takes its step back and keeps its region.
  [accepted, undone] = propagate_rejection(B, moving, good, of_level);
  % The region of a block whose earlier blocks are solved halves after a
  % poor step and grows to twice a fair one (a following block keeps its
  % region: its steps are judged on predicted inputs).
  judged = ready & moving & ~undone & ~still;
  poor = judged & ratio < 0.1;
  run.failures(poor) = run.failures(poor) + 1;
  run.failures(judged & ~poor) = 0;
  run.radius(poor) = 0.5 * min(run.radius(poor), step_norm(poor));
  fine = judged & ~poor;
  grow = fine & ratio >= 0.5;
  run.radius(grow) = max(run.radius(grow), 2 * step_norm(grow));
  exact = fine & abs(ratio - 1) <= 0.1;
  run.radius(exact) = 2 * step_norm(exact);
  size_b = sqrt(tarn.internal.group_sum(B.col_block, (run.scale .* u) .^ 2, count));
  collapsed = ready & ~accepted & run.radius <= 1e-14 * max(size_b, 1);
  if any(collapsed) && current
    run = stop(run, find(collapsed), 'no step in a trust region shrunk to nothing decreases the residuals');
  end

  % Secant steps are worth taking only where Newton's method converges
  % fast: the Jacobian is evaluated again unless every block whose earlier
  % blocks are solved kept its step and cut its residuals tenfold. Where no
  % block moved, an exact Jacobian stays exact.
  slow = moving & ~still & ~(accepted & reached <= 0.01 * norm2);
  if any(accepted) || ~current
    J = secant_update(J, pattern_rows, pattern_cols, p, F_trial - F);
    current = false;
  end
  if any(accepted)
    keep = accepted(B.col_block);
    u(keep) = trial(keep);
    if all(accepted == moving) && ~any(undone)
      F = F_trial;
    else
      F = tarn.internal.steady_residuals(Z, u);
      run.residual_evaluations = run.residual_evaluations + 1;
    end
  end
  if ~current && (any(slow) || any(run.failures >= 2 & moving) || any(collapsed))
    [J, current, run] = refresh(Z, u, run);
    run.failures(:) = 0;
  end
end
[u, F, run] = polish(Z, B, u, F, J, current, run, options.tol, of_level, rows_of_level, cols_of_level);
end

function [u, F, run] = polish(Z, B, u, F, J, current, run, tol, of_level, rows_of_level, cols_of_level)
% Newton steps for the blocks just solved, kept by every block that they
% leave within the tolerance or closer to its solution, until the steps
% fall below 1e-13 of the values (at most four, the Jacobian updated in
% between, and evaluated where a step is not a hundredth of the last): a
% residual within the tolerance is not yet as small as the equations
% allow, and a badly conditioned block needs it smaller.
fresh = strcmp(run.state, 'solved') & ~run.polished;
run.polished = run.polished | fresh;
[pattern_rows, pattern_cols] = find(B.pattern);
last = Inf(B.count, 1);
for attempt = 1:4
  p = steps(B, F, J, fresh, run.scale, Inf(B.count, 1), of_level, rows_of_level, cols_of_level);
  size_p = tarn.internal.group_max(B.col_block, abs(p) ./ max(abs(u), 1), B.count);
  if ~current && any(fresh & size_p > 1e-2 * last & size_p > 1e-13)
    [J, current, run] = refresh(Z, u, run);
    p = steps(B, F, J, fresh, run.scale, Inf(B.count, 1), of_level, rows_of_level, cols_of_level);
    size_p = tarn.internal.group_max(B.col_block, abs(p) ./ max(abs(u), 1), B.count);
  end
  fresh = fresh & size_p > 1e-13;
  if ~any(fresh)
    return;
  end
  last = size_p;
  p(~fresh(B.col_block)) = 0;
  trial = u + p;
  F_trial = tarn.internal.steady_residuals(Z, trial);
  run.residual_evaluations = run.residual_evaluations + 1;
  before = tarn.internal.group_sum(B.row_block, F .^ 2, B.count);
  after = tarn.internal.group_sum(B.row_block, F_trial .^ 2, B.count);
  within = tarn.internal.group_max(B.row_block, abs(F_trial), B.count) <= tol & ~isnan(after);
  accepted = propagate_rejection(B, fresh, fresh & (after <= before | within), of_level);
  if ~any(accepted)
    return;
  end
  J = secant_update(J, pattern_rows, pattern_cols, p, F_trial - F);
  current = false;
  keep = accepted(B.col_block);
  u(keep) = trial(keep);
  if all(accepted == fresh)
    F = F_trial;
  else
    F = tarn.internal.steady_residuals(Z, u);
    run.residual_evaluations = run.residual_evaluations + 1;
  end
  fresh = accepted;
end
end

function [p, base, predicted, flat] = steps(B, F, J, moving, scale, radius, of_level, rows_of_level, cols_of_level)
% The dogleg steps of the blocks `moving`, level by level: the residuals a
% block starts from (base, squared norm) are those its earlier blocks' steps
% are predicted to leave; predicted is what its own step is predicted to
% leave.
count = B.count;
p = zeros(size(scale));
base = zeros(count, 1);
predicted = zeros(count, 1);
flat = false(count, 1);
for l = 1:numel(of_level)
  blocks = of_level{l}(moving(of_level{l}));
  if isempty(blocks)
    continue;
  end
  eqs = rows_of_level{l}(moving(B.row_block(rows_of_level{l})));
  cols = cols_of_level{l}(moving(B.col_block(cols_of_level{l})));
  local = zeros(count, 1);
  local(blocks) = 1:numel(blocks);
  r = F(eqs) + J(eqs, :) * p;
  [p(cols), predicted(blocks), ~, flat(blocks)] = tarn.internal.dogleg(J(eqs, cols), r, ...
      scale(cols), radius(blocks), local(B.row_block(eqs)), local(B.col_block(cols)));
  base(blocks) = tarn.internal.group_sum(local(B.row_block(eqs)), r .^ 2, numel(blocks));
end
end

function [J, current, run] = refresh(Z, u, run)
J = tarn.internal.steady_jacobian(Z, u);
current = true;
run.jacobian_evaluations = run.jacobian_evaluations + 1;
end

function J = secant_update(J, i, j, s, y)
% Schubert's update: every row of J, within its sparsity pattern (i, j),
% changed least so that J*s = y, the change of the residuals along the
% step s. Rows whose change is not finite, and rows that s does not touch,
% keep their values.
[n_rows, n_u] = size(J);
v = full(J(sub2ind([n_rows, n_u], i, j)));
miss = y - J * s;
touch = tarn.internal.group_sum(i, s(j) .^ 2, n_rows);
change = isfinite(miss(i)) & touch(i) > 0 & isfinite(v);
v(change) = v(change) + miss(i(change)) .* s(j(change)) ./ touch(i(change));
J = sparse(i, j, v, n_rows, n_u);
end

function state = block_states(B, F, failed, tol, of_level)
% Per block: its residuals finite and within tol; solved (so are all blocks
% before it), preceded (all blocks before it solved), blocked (one before
% it failed or is blocked).
count = B.count;
state.finite = tarn.internal.group_sum(B.row_block, double(isnan(F)), count) == 0;
big = tarn.internal.group_max(B.row_block, abs(F), count);
converged = state.finite & big <= tol;
state.solved = false(count, 1);
state.preceded = false(count, 1);
state.blocked = false(count, 1);
for l = 1:numel(of_level)
  blocks = of_level{l};
  deps = B.depends(blocks, :);
  state.preceded(blocks) = ~any(deps(:, ~state.solved), 2);
  state.blocked(blocks) = any(deps(:, failed | state.blocked), 2);
  state.solved(blocks) = converged(blocks) & state.preceded(blocks);
end
end

function [accepted, undone] = propagate_rejection(B, moving, good, of_level)
% A block keeps its step when it is good and every block before it that
% moved kept its step too.
accepted = false(size(good));
undone = false(size(good));
for l = 1:numel(of_level)
  blocks = of_level{l};
  deps = B.depends(blocks, :);
  undone(blocks) = moving(blocks) & any(deps(:, moving & ~accepted), 2);
  accepted(blocks) = good(blocks) & ~undone(blocks);
end
end

function scale = update_scale(scale, J, B, moving, u)
% The scaling of the moving blocks' unknowns: the geometric mean of the
% norms of their columns of the block's own Jacobian (1 for a column
% without entries) and of the reciprocals of their sizes (at least 1), so
% that the trust region weighs both how strongly the equations respond to
% an unknown and how large its value is.
[i, j, v] = find(J);
own = B.row_block(i) == B.col_block(j) & moving(B.col_block(j)) & isfinite(v);
norms = sqrt(tarn.internal.group_sum(j(own), v(own) .^ 2, numel(scale)));
norms(norms == 0) = 1;
cols = moving(B.col_block);
scale(cols) = sqrt(norms(cols) ./ max(abs(u(cols)), 1));
end

function run = stop(run, blocks, why)
run.failed(blocks) = true;
run.state(blocks) = {'failed'};
run.newton_reason(blocks) = {why};
end
