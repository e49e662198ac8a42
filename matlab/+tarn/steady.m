function ss = steady(M, params, guess, options)
% TARN.STEADY  The steady state of a compiled model.
%   ss = tarn.steady(M, params, guess) solves the model's equations in the
%   steady state by Newton's method with the analytic Jacobian and a
%   backtracking line search on the residuals' norm.
%   M       the model (tarn.load_model or tarn.compile)
%   params  a struct with one field per parameter, by the name written in
%           the model (a local parameter with its postfix, theta_a)
%   guess   a struct by variable name, any subset of the variables; every
%           variable not given starts at 1. An objective multiplier mu is
%           normalised to 1 now and needs no guess: its ratio
%           mu_ratio = mu(t)/mu(t-1) (the discount factor) starts at 1 unless
%           guess.mu_ratio is given.
%   options optional struct: tol (largest residual accepted, default 1e-10),
%           max_iter (default 100)
%   ss has one field per variable except the objective multipliers, and one
%   field <mu>_ratio per objective multiplier.
%
%   Example:  ss = tarn.steady(M, struct('alpha', 0.36, ...), struct('k', 10));
if nargin < 3 || isempty(guess)
  guess = struct();
end
if nargin < 4
  options = struct();
end
tol = option(options, 'tol', 1e-10);
max_iter = option(options, 'max_iter', 100);
data_params = tarn.internal.param_vector(M, params, 'tarn.steady');
S = tarn.internal.system_layout(M);
y = start_values(M, S, guess);
data_shocks = tarn.internal.shock_means(M, data_params);

[F, valid] = residuals(M, S, y, data_params, data_shocks);
if ~valid
  error('tarn:steady:badStart', ['tarn.steady: the equations cannot be evaluated at the starting values ' ...
        '(largest residuals: %s); give a guess for their variables'], tarn.internal.residual_report(M, F, 3));
end
iter = 0;
stalled = false;
while max(abs(F)) > tol && iter < max_iter
  iter = iter + 1;
  L = tarn.internal.linearise(M, S, y, data_params, data_shocks);
  J = steady_jacobian(L, numel(y));
  step = newton_step(J, F);
  [y, F, stalled] = line_search(M, S, y, F, step, data_params, data_shocks);
  if stalled
    break;
  end
end
if max(abs(F)) > tol
  if stalled
    why = sprintf('no decrease of the residuals after %d iterations', iter);
  else
    why = sprintf('no convergence in %d iterations', iter);
  end
  error('tarn:steady:noConvergence', 'tarn.steady: no steady state found (%s); largest residuals: %s', ...
        why, tarn.internal.residual_report(M, F, 3));
end
ss = cell2struct(num2cell(y), S.names, 1);
end

function value = option(options, name, default)
if isfield(options, name)
  value = options.(name);
else
  value = default;
end
end

function y = start_values(M, S, guess)
if ~isstruct(guess) || ~isscalar(guess)
  error('tarn:steady:badGuess', 'tarn.steady: the guess must be a scalar struct by variable name');
end
y = ones(numel(S.names), 1);
given = fieldnames(guess);
for i = 1:numel(given)
  u = find(strcmp(S.names, given{i}));
  if isempty(u)
    mu = strcmp({M.variables.name}, given{i}) & strcmp({M.variables.role}, 'objective_multiplier');
    if any(mu)
      error('tarn:steady:badGuess', ['tarn.steady: %s is an objective multiplier, normalised to 1; ' ...
            'guess its ratio %s_ratio instead, if at all'], given{i}, given{i});
    end
    error('tarn:steady:badGuess', 'tarn.steady: the guess names %s, which is not a variable of the model %s', ...
          given{i}, M.name);
  end
  value = guess.(given{i});
  if ~(isnumeric(value) && isscalar(value) && isreal(value) && isfinite(value))
    error('tarn:steady:badGuess', 'tarn.steady: the guess for %s must be a real finite scalar', given{i});
  end
  y(u) = value;
end
end

function [F, valid] = residuals(M, S, y, data_params, data_shocks)
% The normalised equations' residuals; not valid when one is not a finite
% real number (e.g. the log of a negative value), which then reads NaN.
F = full(M.files.foc(data_params, tarn.internal.generated_inputs(M, S, y), data_shocks));
F(imag(F) ~= 0) = NaN;
F = real(F);
valid = all(isfinite(F));
end

function J = steady_jacobian(L, n)
% In the steady state the unknowns take one value at every time index: the
% blocks of all indices, and the x[inf] block, add up.
J = L.A_inf;
for j = 1:numel(L.leads)
  J = J + L.A(:, (j - 1) * n + (1:n));
end
end

function step = newton_step(J, F)
% The Newton step; when J is (nearly) singular a Levenberg-Marquardt step,
% which still descends on the residuals' norm.
if size(J, 1) ~= size(J, 2)
  error('tarn:steady:notSquare', 'tarn.steady: %d equations for %d unknowns', size(J, 1), size(J, 2));
end
[lastmsg, lastid] = lastwarn();
state = warning('off', 'all');
step = -(J \ F);
warning(state);
lastwarn(lastmsg, lastid);
if ~all(isfinite(step)) || condest(J) > 1e14
  JJ = J' * J;
  lambda = 1e-8 * max(1, norm(JJ, 1));
  step = -((JJ + lambda * speye(size(JJ, 1))) \ (J' * F));
end
end

function [y, F, stalled] = line_search(M, S, y, F, step, data_params, data_shocks)
% Backtracking on f = |F|^2/2 from the full step, accepting a sufficient
% decrease (Armijo) at points where the equations can be evaluated.
f = 0.5 * (F' * F);
t = 1;
while t > 1e-12
  [F_new, valid] = residuals(M, S, y + t * step, data_params, data_shocks);
  if valid && 0.5 * (F_new' * F_new) <= (1 - 1e-4 * t) * f
    y = y + t * step;
    F = F_new;
    stalled = false;
    return;
  end
  t = t / 2;
end
stalled = true;
end
