function [u, F, run] = solve_blocks(Z, B, P, u, given, options)
% Solves the blocks B of the steady-state system Z (Jacobian pattern P)
% from the starting values u (`given` marks those the caller or the model
% file gave): the trust-region Newton method on all blocks; for a block
% where it fails, with the blocks before it solved, the same method from
% restarts (below), then continuation from its first start. run (see
% block_newton) says per block how it ended and lists in run.tried what
% was tried.
count = B.count;
run = struct('radius', NaN(count, 1), 'scale', ones(numel(u), 1), 'ready', false(count, 1), ...
             'failures', zeros(count, 1), 'failed', false(count, 1), 'polished', false(count, 1), ...
             'iterations', zeros(count, 1), 'best', Inf(count, 1), 'best_at', zeros(count, 1), ...
             'residual_evaluations', 0, 'jacobian_evaluations', 0);
run.state = repmat({'open'}, count, 1);
run.newton_reason = repmat({''}, count, 1);
run.tried = cell(count, 1);
run.time = struct('start', 0, 'newton', 0, 'continuation', 0);

mark = tic;
[u, F, J, run] = tarn.internal.start_point(Z, B, P, u, given, Z.introduced, true(count, 1), run);
x0 = u;
run.time.start = toc(mark);
mark = tic;
[u, F, J, run] = tarn.internal.block_newton(Z, B, u, F, J, run, options);
run.time.newton = toc(mark);

% A restart takes a guess for a hint: it starts from the same values with
% the introduced unknowns projected afresh and every value free to be moved
% into the equations' domain, first as they are (where the block holds
% given values), then with the model's own variables scaled by a factor.
restarts = [1, 10, 0.1, 3, 0.3];
restarted = zeros(count, 1);
continued = false(count, 1);
holds_given = tarn.internal.group_sum(B.col_block, double(given), count) > 0;
scalable = tarn.internal.group_sum(B.col_block, double(~Z.introduced), count) > 0;
restarted(~holds_given) = 1;
while true
  failing = strcmp(run.state, 'failed') & preceded(B, run) & ~continued;
  if ~any(failing)
    break;
  end
  run = note_newton(run, find(failing), B, u, x0);
  if toc(options.deadline.start) > options.deadline.seconds
    break;
  end
  again = failing & restarted < numel(restarts) & (scalable | restarted == 0);
  if any(again)
    mark = tic;
    restarted(again) = restarted(again) + 1;
    cols = again(B.col_block);
    moved = cols & ~Z.introduced;
    u(cols) = x0(cols);
    u(moved) = x0(moved) .* restarts(restarted(B.col_block(moved)))';
    run = reopen(run, again);
    [u, F, J, run] = tarn.internal.start_point(Z, B, P, u, false(size(u)), Z.introduced, again, run);
    for b = find(again)'
      run.tried{b}{end + 1} = struct('method', 'restart', 'factor', restarts(restarted(b)), ...
                                     'start', u(B.col_block == b));
    end
    [u, F, J, run] = tarn.internal.block_newton(Z, B, u, F, J, run, options);
    run.time.start = run.time.start + toc(mark);
    continue;
  end
  if ~options.homotopy
    break;
  end
  mark = tic;
  continued(failing) = true;
  solved_any = false;
  for b = find(failing)'
    cols = B.col_block == b;
    start = u;
    start(cols) = x0(cols);
    if any(isnan(F_at(Z, start, B.row_block == b)))
      continue;
    end
    [u, ok, record, run] = tarn.internal.continuation(Z, B, b, u, x0(cols), run, options);
    record.method = 'continuation';
    run.tried{b}{end + 1} = record;
    if ok
      run = reopen(run, (1:count)' == b);
      solved_any = true;
    end
  end
  run.time.continuation = run.time.continuation + toc(mark);
  if ~solved_any
    break;
  end
  mark = tic;
  F = tarn.internal.steady_residuals(Z, u);
  J = tarn.internal.steady_jacobian(Z, u);
  run.residual_evaluations = run.residual_evaluations + 1;
  run.jacobian_evaluations = run.jacobian_evaluations + 1;
  [u, F, J, run] = tarn.internal.block_newton(Z, B, u, F, J, run, options);
  run.time.newton = run.time.newton + toc(mark);
end
end

function yes = preceded(B, run)
% Per block: every block before it is solved.
solved = strcmp(run.state, 'solved');
yes = full(~any(B.depends(:, ~solved), 2));
end

function run = note_newton(run, blocks, B, u, x0)
% Keeps how the last Newton run of each block ended (the first one starts
% from x0).
for b = blocks(:)'
  if isempty(run.tried{b})
    run.tried{b} = {struct('method', 'newton', 'start', x0(B.col_block == b))};
  end
  last = run.tried{b}{end};
  if ~isfield(last, 'iterations')
    last.iterations = run.iterations(b);
    last.reason = run.newton_reason{b};
    last.reached = u(B.col_block == b);
    run.tried{b}{end} = last;
  end
end
end

function run = reopen(run, blocks)
run.failed(blocks) = false;
run.state(blocks) = {'open'};
run.radius(blocks) = NaN;
run.ready(blocks) = false;
run.failures(blocks) = 0;
run.iterations(blocks) = 0;
run.best(blocks) = Inf;
run.best_at(blocks) = 0;
run.newton_reason(blocks) = {''};
run.polished(blocks) = false;
end

function F = F_at(Z, u, eqs)
F = tarn.internal.steady_residuals(Z, u);
F = F(eqs);
end
