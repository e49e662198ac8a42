function [s, e, info] = simulate(varargin)
% TARN.SIMULATE  A simulated path of a first-order solution.
%   s = tarn.simulate(sol, T, seed) and s = tarn.simulate(M, sol, T, seed)
%   give one T-by-1 field per entry of sol.vars: the levels in periods 1..T
%   under normal shocks with the solution's covariance (sol.Sigma_e when the
%   solution carries it, else standard deviations sol.sd). sol is the
%   solution (tarn.solve); M, the model, is optional and checked against
%   sol. The draws depend only on seed (an integer in 0 ... 2^32-1,
%   default 0): the same seed gives the same path in MATLAB and in Octave,
%   a longer path begins with the shorter one, and the global random number
%   streams (rand, randn, rng) are neither used nor changed. Correlated
%   shocks are drawn as L*z with L the lower Cholesky factor of Sigma_e and
%   z independent standard normal draws.
%   Options (name-value pairs):
%     'initial', s0  the state before period 1 (default the steady state):
%                    a struct of levels by variable name, each a scalar (the
%                    level in period 0 and before) or a column ending with
%                    period 0 (so a path of tarn.simulate continues from its
%                    end); the periods before the first value given repeat
%                    it. Variables not given are at the steady state; only
%                    those the solution carries as states matter.
%     'units', U     'level' (default: levels), 'percent' or 'log': the
%                    deviations from the steady state in percent of it or
%                    of the logarithm; a variable whose steady state is zero
%                    or negative is given as its deviation in levels, marked
%                    by info.in_levels.
%   [s, e] = tarn.simulate(...) also gives the shocks, T-by-numel(sol.shocks)
%   (deviations from their means); [s, e, info] the units as tarn.irf.
%
%   Example:  s = tarn.simulate(sol, 200, 1);  s2 = tarn.simulate(sol, 200, 2, 'initial', s);
%
%   See also tarn.solve, tarn.irf, tarn.moments.
caller = 'tarn.simulate';
[M, sol, rest] = tarn.internal.lss_arguments(varargin, caller);
if isempty(rest) || ischar(rest{1})
  error('tarn:simulate:badLength', '%s: no number of periods T given', caller);
end
T = rest{1};
seed = 0;
rest = rest(2:end);
if ~isempty(rest) && ~ischar(rest{1})
  seed = rest{1};
  rest = rest(2:end);
end
options = tarn.internal.check_options(rest, struct('initial', struct(), 'units', 'level'), caller);
T = tarn.internal.check_value(T, caller, 'T, the number of periods,', 'positive_integer', 'id', 'badLength');
seed = tarn.internal.check_value(seed, caller, 'the seed', 'nonnegative_integer', 'max', 2^32 - 1, 'id', 'badSeed');
ne = numel(sol.shocks);
if T * ne >= 2^31
  error('tarn:simulate:tooLong', '%s: at most 2^31-1 shock draws (periods times shocks); T = %d and %d shocks given', ...
        caller, T, ne);
end
[A, B, C, D, index, lag] = tarn.internal.lss_form(sol);
tarn.internal.lss_size_check(T * (numel(sol.vars) + ne + numel(index)), caller, ...
    sprintf('T = %d periods of %d variables, %d shocks and %d states', T, numel(sol.vars), ne, numel(index)));
[Sigma, L] = tarn.internal.lss_shock_cov(M, sol, caller);
[scale, unit, in_levels] = tarn.internal.lss_units(sol, options.units, caller);
z = reshape(tarn.internal.rng_normal(seed, T * ne), ne, T)';
if ~isfield(sol, 'Sigma_e')
  e = z .* repmat(sol.sd(:)', T, 1);
elseif isequal(Sigma, diag(diag(Sigma)))
  e = z .* repmat(sqrt(diag(Sigma))', T, 1);
else
  e = z * L';
end

% Only the states are iterated; the variables follow from them at once.
impulses = B * e';
states = zeros(size(A, 1), T);   % column t: the states before period t
states(:, 1) = initial_states(sol, index, lag, options.initial, caller);
for t = 2:T
  states(:, t) = A * states(:, t - 1) + impulses(:, t - 1);
end
deviations = C * states + D * e';
if strcmp(options.units, 'level')
  paths = repmat(sol.ss(:), 1, T) + deviations;
else
  paths = deviations .* repmat(scale, 1, T);
end
s = cell2struct(num2cell(paths', 1), sol.vars(:)', 2);
info = struct('units', options.units, 'vars', {sol.vars(:)}, 'unit', {unit}, 'in_levels', in_levels);
end

function x0 = initial_states(sol, index, lag, initial, caller)
% The states before period 1 (deviations): state j is variable index(j) in
% period 1 - lag(j).
if ~(isstruct(initial) && isscalar(initial))
  error('tarn:simulate:badInitial', '%s: the option ''initial'' must be a struct of levels by variable name; given %s', ...
        caller, tarn.internal.describe_value(initial));
end
given = fieldnames(initial);
unknown = given(~ismember(given, sol.vars));
if ~isempty(unknown)
  error('tarn:simulate:badInitial', '%s: the initial state names %s, which is not a variable of the solution', ...
        caller, strjoin(unknown(:)', ', '));
end
x0 = zeros(numel(index), 1);
for j = 1:numel(index)
  name = sol.vars{index(j)};
  if ~isfield(initial, name)
    continue;
  end
  values = initial.(name);
  if ~(isnumeric(values) && isreal(values) && isvector(values) && all(isfinite(values)))
    error('tarn:simulate:badInitial', '%s: the initial value of %s must be a real finite scalar or column; given %s', ...
          caller, name, tarn.internal.describe_value(values));
  end
  values = values(:);
  x0(j) = values(max(1, numel(values) + 1 - lag(j))) - sol.ss(index(j));
end
end
