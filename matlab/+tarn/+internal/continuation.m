function [u, ok, record, run] = continuation(Z, B, b, u, x0, run, options)
% Solves block b of the steady-state system Z (blocks B; every block before
% it solved in u) by continuation from its starting values x0 along the
% homotopy
%     H(x, t) = t*F_b(x) + (1 - t)*A*(x - x0),
% which x0 solves at t = 0 and the block's equations at t = 1. The path is
% followed by pseudo-arclength steps in unknowns scaled as the block solver
% scales them at x0 (A holds the block's Jacobian column norms there), so
% that it may turn back in t;
% each step is a predictor along the tangent and Newton's corrector on the
% path, shortened where the corrector fails or the equations cannot be
% evaluated. ok when the path reaches t = 1, where Newton's method finishes
% on F_b; record.t is the largest t reached, record.steps the steps taken,
% record.reason why it stopped otherwise.
eqs = find(B.row_block == b);
cols = find(B.col_block == b);
n = numel(cols);
[F, J, run] = block_system(Z, u, eqs, cols, x0, run);
norms = full(sqrt(sum(J .^ 2, 1)))';
norms(norms == 0 | ~isfinite(norms)) = 1;
d = sqrt(norms ./ max(abs(x0), 1));
a = norms ./ d;
H = @(x, t, F) t * F + (1 - t) * (a .* d .* (x - x0));

w = [d .* x0; 0];
tangent = [zeros(n, 1); 1];
h = 0.1;
record = struct('t', 0, 'steps', 0, 'reason', '');
ok = false;
while true
  if toc(options.deadline.start) > options.deadline.seconds
    record.reason = sprintf('the time limit of %g s was reached', options.deadline.seconds);
    break;
  end
  if record.steps >= options.max_steps
    record.reason = sprintf('the path did not reach t = 1 in %d steps', options.max_steps);
    break;
  end
  x = w(1:n) ./ d;
  [F, J, run] = block_system(Z, u, eqs, cols, x, run);
  Hw = path_jacobian(J, F, x, w(end), a, d, x0);
  tangent = next_tangent(Hw, tangent);
  [w_new, converged, run] = correct(Z, u, eqs, cols, w + h * tangent, tangent, a, d, x0, H, run);
  if ~converged
    h = h / 2;
    if h < 1e-8
      record.reason = 'the path could not be followed further (its steps shrank to nothing)';
      break;
    end
    continue;
  end
  record.steps = record.steps + 1;
  if w_new(end) >= 1
    % Across t = 1: from the point of the chord at t = 1, Newton on F_b.
    s = (1 - w(end)) / (w_new(end) - w(end));
    x = (w(1:n) + s * (w_new(1:n) - w(1:n))) ./ d;
    [x, ok, run] = finish(Z, u, eqs, cols, x, options.tol, run);
    record.t = 1;
    if ok
      u(cols) = x;
    else
      record.reason = 'Newton''s method did not converge at the end of the path';
    end
    break;
  end
  w = w_new;
  record.t = max(record.t, w(end));
  if w(end) < -1
    record.reason = 'the path turned back and left t = 0 behind';
    break;
  end
  if max(abs(w(1:n) ./ d)) > 1e6 * max(1, max(abs(x0)))
    record.reason = 'the path runs off to infinity';
    break;
  end
  h = 2 * h;
end
end

function [F, J, run] = block_system(Z, u, eqs, cols, x, run)
u(cols) = x;
F = tarn.internal.steady_residuals(Z, u);
F = F(eqs);
J = tarn.internal.steady_jacobian(Z, u);
J = J(eqs, cols);
run.residual_evaluations = run.residual_evaluations + 1;
run.jacobian_evaluations = run.jacobian_evaluations + 1;
end

function Hw = path_jacobian(J, F, x, t, a, d, x0)
% dH/d(scaled x, t).
n = numel(x);
Hx = t * J + (1 - t) * spdiags(a .* d, 0, n, n);
Hw = [Hx * spdiags(1 ./ d, 0, n, n), F - a .* d .* (x - x0)];
end

function tangent = next_tangent(Hw, previous)
% The unit null vector of Hw that continues in the direction of the
% previous tangent.
[message, identifier] = lastwarn();
state = warning('off', 'all');
tangent = [Hw; previous'] \ [zeros(size(Hw, 1), 1); 1];
warning(state);
lastwarn(message, identifier);
tangent = tangent / norm(tangent);
if ~all(isfinite(tangent))
  tangent = previous;
end
end

function [w, converged, run] = correct(Z, u, eqs, cols, w, tangent, a, d, x0, H, run)
% Newton's corrector on [H(w); tangent'*(w - w_predicted)] = 0.
n = numel(cols);
predicted = w;
converged = false;
[message, identifier] = lastwarn();
state = warning('off', 'all');
restore = onCleanup(@() restore_warnings(state, message, identifier));
for iteration = 1:6
  x = w(1:n) ./ d;
  [F, J, run] = block_system(Z, u, eqs, cols, x, run);
  if any(isnan(F)) || any(isnan(nonzeros(J)))
    return;
  end
  G = [H(x, w(end), F); tangent' * (w - predicted)];
  if norm(G) <= 1e-9 * max(1, norm(F))
    converged = true;
    return;
  end
  step = -([path_jacobian(J, F, x, w(end), a, d, x0); tangent'] \ G);
  if ~all(isfinite(step)) || norm(step) > 0.5 * max(1, norm(predicted(1:n)))
    return;
  end
  w = w + step;
end
end

function restore_warnings(state, message, identifier)
warning(state);
lastwarn(message, identifier);
end

function [x, ok, run] = finish(Z, u, eqs, cols, x, tol, run)
% Newton's method on the block's own equations from a point near a root.
ok = false;
[message, identifier] = lastwarn();
state = warning('off', 'all');
restore = onCleanup(@() restore_warnings(state, message, identifier));
for iteration = 1:20
  [F, J, run] = block_system(Z, u, eqs, cols, x, run);
  if any(isnan(F))
    return;
  end
  if max(abs(F)) <= tol
    ok = true;
    return;
  end
  x = x - J \ F;
end
end
