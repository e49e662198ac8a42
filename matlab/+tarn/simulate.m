function [s, e] = simulate(M, sol, T, seed)
% TARN.SIMULATE  A simulated path of a first-order solution.
%   s = tarn.simulate(M, sol, T, seed) gives one T-by-1 field per entry of
%   sol.vars: the levels in periods 1..T, starting from the steady state in
%   every earlier period, under normal shocks with the solution's standard
%   deviations sol.sd. The draws depend only on seed (an integer in
%   0 ... 2^32-1, default 0): the same seed gives the same path in MATLAB
%   and in Octave, a longer path begins with the shorter one, and the global
%   random number streams (rand, randn, rng) are neither used nor changed.
%   [s, e] = tarn.simulate(...) also gives the shocks, T-by-numel(sol.shocks)
%   (deviations from their means).
if nargin < 4
  seed = 0;
end
tarn.internal.lss_check(M, sol, 'tarn.simulate');
if ~(isscalar(T) && T >= 1 && T == floor(T))
  error('tarn:simulate:badLength', 'tarn.simulate: the number of periods must be a positive integer');
end
if ~(isscalar(seed) && seed >= 0 && seed < 2^32 && seed == floor(seed))
  error('tarn:simulate:badSeed', 'tarn.simulate: the seed must be an integer in 0 ... 2^32-1');
end
ne = numel(sol.shocks);
sd = tarn.internal.lss_shock_sd(M, sol, 1:ne, 'tarn.simulate');
if T * ne >= 2^31
  error('tarn:simulate:tooLong', 'tarn.simulate: at most 2^31-1 shock draws (periods times shocks)');
end
e = reshape(tarn.internal.rng_normal(seed, T * ne), ne, T)' .* repmat(sd(:)', T, 1);

[A, B, C, D] = tarn.internal.lss_form(sol);
% Only the states are iterated; the variables follow from them at once.
impulses = B * e';
states = zeros(size(A, 1), T);   % column t: the states before period t
for t = 2:T
  states(:, t) = A * states(:, t - 1) + impulses(:, t - 1);
end
paths = repmat(sol.ss(:), 1, T) + C * states + D * e';
s = cell2struct(num2cell(paths', 1), sol.vars(:)', 2);
end
