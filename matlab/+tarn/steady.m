function [ss, params, info] = steady(M, overrides, guess, options)
% TARN.STEADY  The steady state of a compiled model, and its parameters.
%   [ss, params] = tarn.steady(M) solves the model's equations in the steady
%   state at the parameter values of the model file's `parameters` block,
%   with its calibrated parameters chosen to meet their targets.
%   [ss, params] = tarn.steady(M, overrides, guess, options) changes given
%   parameter values, starts from a guess and tunes the solver; every
%   argument after M is optional ([] or struct() stands for none).
%   M          the model (tarn.load_model or tarn.compile)
%   overrides  a struct by parameter name (a local parameter with its
%              postfix, theta_a): new values for parameters the file gives,
%              and values for those it leaves to the caller. Derived
%              parameters follow the new values; a derived or calibrated
%              parameter cannot be overridden (the full struct params of
%              an earlier call, with their values, may be passed back).
%   guess      a struct of starting values by name, any subset of the
%              model's variables, objective multipliers' ratios <mu>_ratio
%              and calibrated parameters; it takes precedence over the
%              file's `initial` values. Never required: the multipliers,
%              objective values and ratios are solved from their own
%              equations, the others start at 1.
%   options    a struct: tol (largest residual accepted, a positive number,
%              default 1e-10), max_iter (iterations per block, a positive
%              whole number, default 100), max_time (seconds, 0 or more or
%              Inf, default 60), homotopy (continuation when Newton's
%              method fails, true or false, default true), max_steps (of a
%              continuation, a positive whole number, default 200). Another
%              field is an error (tarn:steady:unknownOption), as is a bad
%              value (tarn:steady:badTol, ...); so are a non-model M, and
%              overrides or guess values that are not real finite scalars.
%   ss         one field per variable except the objective multipliers,
%              then one field <mu>_ratio = mu(t)/mu(t-1) per objective
%              multiplier (normalised to 1 now)
%   params     the full parameter struct used: given values, overrides,
%              derived and calibrated values; tarn.solve takes it
%   info       how it went: the blocks (blocks, block_sizes, levels), the
%              iterations and evaluations, the time of each part (time),
%              the unknowns kept at their starting values and the
%              equations only checked in a structurally singular system
%              (kept, checked)
%
%   The equations are decomposed into blocks that can be solved one after
%   another (a maximum matching of equations to unknowns and the strongly
%   connected components of the matched system). A structurally singular
%   system is an error naming its unknowns and equations, unless every
%   unknown that no equation determines (a unit root) has a starting value
%   from the guess or the initial block, which it then keeps. Each block is
%   solved by a trust-region Newton method (dogleg steps, scaled, kept
%   inside the equations' domain), restarted from other starts and, where
%   that fails, by continuation from its start. A failure shows where the
%   failing block stopped.
%
%   Example:
%     M = tarn.compile('examples/rbc.tarn', 'out/rbc');
%     [ss, params] = tarn.steady(M);
%     sol = tarn.solve(M, params, ss);
%
%   See also TARN.SOLVE, TARN.COMPILE, TARN.LOAD_MODEL.
started = tic;
if nargin < 1
  error('tarn:steady:badModel', 'tarn.steady: no model given: [ss, params] = tarn.steady(M, overrides, guess, options)');
end
tarn.internal.check_model(M, 'steady');
if nargin < 2
  overrides = struct();
end
if nargin < 3
  guess = struct();
end
if nargin < 4
  options = struct();
end
opts = solver_options(options, started);

[params, calibrated, pinned] = tarn.internal.parameter_values(M, overrides, 'tarn.steady');
Z = tarn.internal.steady_layout(M, params, calibrated);
[u, given] = tarn.internal.steady_start(M, Z, guess);
time.parameters = toc(started);

mark = tic;
P = tarn.internal.steady_jacobian(Z, probe_point(u)) ~= 0;
[solved, dropped] = tarn.internal.steady_reduction(Z, P, u, given);
P = P(solved.rows, solved.cols);
B = tarn.internal.steady_blocks(P);
time.decomposition = toc(mark);

[x, F, run] = tarn.internal.solve_blocks(solved, B, P, u(solved.cols), given(solved.cols), opts);
failed = find(strcmp(run.state, 'failed'), 1);
if ~isempty(failed)
  tarn.internal.steady_failure(solved, B, P, failed, x, F, run);
end
u(solved.cols) = x;
check_dropped(Z, solved, dropped, u, opts.tol);
ss = cell2struct(num2cell(u(1:Z.n)), Z.S.names, 1);
for j = 1:Z.n_cal
  params.(calibrated(j).name) = u(Z.n + j);
end
if Z.n_cal > 0 && ~isempty(M.files.params)
  params = M.files.params(params);
end
check_pinned(M, calibrated, pinned, params);
time.start = run.time.start;
time.newton = run.time.newton;
time.continuation = run.time.continuation;
time.total = toc(started);
info = struct('blocks', B.count, 'block_sizes', tarn.internal.group_sum(B.col_block, 1, B.count), ...
              'levels', max([0; B.level]), 'iterations', max([0; run.iterations]), ...
              'residual_evaluations', run.residual_evaluations, ...
              'jacobian_evaluations', run.jacobian_evaluations + 1, 'time', time);
info.kept = solved.fixed;
info.checked = solved.dropped;
end

function check_pinned(M, calibrated, pinned, params)
% A calibrated parameter among the overrides must have the value that its
% target gives it: the full parameter struct of an earlier call may come
% back, another value is an override.
for i = 1:numel(pinned)
  value = params.(pinned(i).name);
  if abs(pinned(i).value - value) > 1e-8 * max(1, abs(value))
    c = calibrated(strcmp({calibrated.name}, pinned(i).name));
    line = M.parameters(strcmp({M.parameters.name}, c.name)).line;
    error('tarn:steady:calibratedParameter', ['tarn.steady: %s is a calibrated parameter (line %d): tarn.steady ' ...
          'chooses it so that %s holds, so it cannot be overridden (given %.10g, the target gives %.10g)'], ...
          c.name, line, c.target, pinned(i).value, value);
  end
end
end

function check_dropped(Z, solved, dropped, u, tol)
% The equations that a structurally singular system has too many must
% hold at the solution of the others.
if isempty(dropped)
  return;
end
F = tarn.internal.steady_residuals(Z, u);
missed = find(~(abs(F(dropped)) <= tol), 1);
if ~isempty(missed)
  error('tarn:steady:singular', ['tarn.steady: the steady-state equations of %s are structurally singular, ' ...
        'and the solution of the others does not meet %s (residual %.6g) with %s kept at their starting ' ...
        'values: the equations contradict each other'], Z.M.name, solved.dropped{missed}, F(dropped(missed)), ...
        strjoin(solved.fixed(:)', ', '));
end
end

function opts = solver_options(options, started)
defaults = struct('tol', 1e-10, 'max_iter', 100, 'max_time', 60, 'homotopy', true, 'max_steps', 200);
opts = tarn.internal.check_options(options, defaults, 'steady');
opts.tol = tarn.internal.check_value(opts.tol, 'steady', 'options.tol', 'positive_scalar');
opts.max_iter = tarn.internal.check_value(opts.max_iter, 'steady', 'options.max_iter', 'positive_integer');
if ~isequal(opts.max_time, Inf)   % no limit
  opts.max_time = tarn.internal.check_value(opts.max_time, 'steady', 'options.max_time', 'nonnegative_scalar');
end
opts.homotopy = tarn.internal.check_value(opts.homotopy, 'steady', 'options.homotopy', 'logical');
opts.max_steps = tarn.internal.check_value(opts.max_steps, 'steady', 'options.max_steps', 'positive_integer');
opts.deadline = struct('start', started, 'seconds', opts.max_time);
end

function u = probe_point(u)
% A point at which no derivative vanishes by accident: the sparsity
% pattern of the Jacobian there is that of the equations. Every variable has
% one value at all its time indices, so terms that cancel in the steady
% state (x[] - x[-1]) do cancel.
k = (1:numel(u))';
u = 0.55 + 0.4 * mod(k * 0.6180339887498949, 1);
end
