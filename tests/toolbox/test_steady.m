function test_steady(work)
% TEST_STEADY  tarn.steady and the parameters of the model file in the
% toolbox: the RBC example with its theta calibrated to hours of 1/3 and a
% discount factor calibrated to a real rate against their closed forms,
% overrides with derived parameters recomputed, the model file's starting
% values against a guess, the signs of multipliers, the errors for wrong
% parameters, guesses and options, three structurally singular models, two
% models without a steady state, and tarn.solve's check of the calibrated
% parameters. Models are compiled into the folder `work`.
here = fileparts(mfilename('fullpath'));
compile = @(file, name) tarn.compile(fullfile(here, file), fullfile(work, name));
addpath(fullfile(here, '..', 'octave'));
state = warning('off', 'tarn:compile:model');
restore = onCleanup(@() warning(state));

% The RBC example from nothing but the model file: theta is chosen so that
% n = 1/3, which the hand derivation inverts (theta/(1-n) = (1-alpha)*(y/n)/c).
M = compile(fullfile('..', '..', 'examples', 'rbc.tarn'), 'rbc');
[ss, params, info] = tarn.steady(M);
expect(sort(fieldnames(params)), sort({M.parameters.name}'), 'the full parameter struct');
expect_close(params.theta, rbc_theta_for_hours(params, 1/3), 'theta calibrated to n = 1/3', 1e-10);
hand = rbc_steady_state_by_hand(params);
expect(fieldnames(ss), fieldnames(hand), 'steady-state fields');
expect_close(cell2mat(struct2cell(ss)), cell2mat(struct2cell(hand)), 'RBC steady state', 1e-10);
% z, the ratio, n (its target), theta (the condition for n), {c, k, lam}, U, y
expect(sort(info.block_sizes)', [1 1 1 1 1 1 3], 'the blocks of the calibrated RBC');
sol = tarn.solve(M, params, ss);
expect(first_order_error(M, sol, 1e-6) < 2e-5, true, 'RBC first order');
% A guess changes the start, not the answer; an override the answer.
ss_guessed = tarn.steady(M, [], struct('k', 20, 'c', 2, 'lam', -1));
expect_close(cell2mat(struct2cell(ss_guessed)), cell2mat(struct2cell(hand)), 'RBC from a guess', 1e-10);
[ss, params] = tarn.steady(M, struct('beta', 0.98, 'delta', 0.05));
expect_close([params.beta; params.delta], [0.98; 0.05], 'overridden values');
expect_close(params.theta, rbc_theta_for_hours(params, 1/3), 'theta at the overrides', 1e-10);
expect_close(cell2mat(struct2cell(ss)), cell2mat(struct2cell(rbc_steady_state_by_hand(params))), ...
             'RBC steady state at the overrides', 1e-10);

% The full parameter struct goes back in unchanged.
[again, same_params] = tarn.steady(M, params);
expect_close(cell2mat(struct2cell(again)), cell2mat(struct2cell(ss)), 'the steady state at the returned parameters', 1e-10);
expect_close(same_params.theta, params.theta, 'theta at the returned parameters', 1e-10);

% tarn.solve takes the calibrated model only with the parameters tarn.steady
% returned with ss: not without theta, not with another theta, and not
% with a steady state that misses the target.
other = setfield(params, 'theta', 1.8);
bad_solves = {
  rmfield(params, 'theta'), ss, 'calibrates theta, which the parameters lack'
  other, ss, 'ss is not a steady state of the model rbc at these parameters (largest residuals: ''household: FOC n'''
  other, rbc_steady_state_by_hand(other), 'calibrates theta so that n[inf] = 1/3 (line 22), which these parameters and ss do not meet'
};
for i = 1:size(bad_solves, 1)
  expect_error(@() tarn.solve(M, bad_solves{i, 1}, bad_solves{i, 2}), 'tarn:calibration', bad_solves{i, 3});
end

% Overrides and guesses that are errors.
bad_calls = {
  struct('theta', 2),         struct(),           'tarn:steady:calibratedParameter',  'theta is a calibrated parameter (line 22): tarn.steady chooses it so that n[inf] = 1/3 holds'
  struct('alpah', 0.3),       struct(),           'tarn:steady:unknownParameter',     'alpah is not a parameter of the model rbc'
  struct('beta', [0.9 0.99]), struct(),           'tarn:steady:badParameters',        'the parameter beta must be a real finite scalar'
  3,                          struct(),           'tarn:steady:badParameters',        'overrides must be a scalar struct by parameter name'
  struct(),                   struct('kk', 10),   'tarn:steady:badGuess',             'the guess names kk, which is not a variable of the model rbc'
  struct(),                   struct('lam_U', 1), 'tarn:steady:badGuess',             'lam_U (in the guess) is an objective multiplier, normalised to 1; guess its ratio lam_U_ratio'
  struct(),                   struct('k', [1 2]), 'tarn:steady:badGuess',             'the guess for k must be a real finite scalar'
};
for i = 1:size(bad_calls, 1)
  expect_error(@() tarn.steady(M, bad_calls{i, 1}, bad_calls{i, 2}), bad_calls{i, 3}, bad_calls{i, 4});
end
expect_error(@() tarn.steady(M, [], [], struct('max_time', 0)), 'tarn:steady:noConvergence', ...
             'the time limit of 0 s was reached');
% beta > 1/(1 - delta) leaves the Euler equation no positive capital stock.
check_failure_values(M, struct('beta', 1.05));

% A discount factor calibrated to a real rate, with derived period rates:
% overriding J recomputes delta and rbar, and so beta.
M = compile(fullfile('models', 'real_rate.tarn'), 'real_rate');
for J = [4 12]
  [ss, params] = tarn.steady(M, struct('J', J));
  rbar = 0.04 / J;
  delta = 0.1 / J;
  k = ((rbar + delta) / 0.33) ^ (1 / (0.33 - 1));
  expect_close([params.delta; params.rbar; params.beta], [delta; rbar; 1 / (1 + rbar)], ...
               sprintf('derived and calibrated parameters at J = %d', J), 1e-10);
  expect_close([ss.k; ss.c; ss.R], [k; k^0.33 - delta * k; 1 + rbar], sprintf('steady state at J = %d', J), 1e-10);
end
% A real rate below 1 - delta leaves no capital stock that meets the target.
expect_error(@() tarn.steady(M, struct('r_year', -0.5)), 'tarn:steady:noConvergence', ...
             ['no steady state found for real_rate that meets the target R[inf] = 1 + rbar of the ' ...
              'calibrated parameter beta (line 13): block 3 of 8, 1 equation in k']);
expect_error(@() tarn.steady(M, struct('delta', 0.02)), 'tarn:steady:derivedParameter', ...
             ['delta is a derived parameter (delta = delta_year/J, line 8), computed from the parameters it ' ...
              'uses: override those instead (given 0.02, its definition gives 0.025)']);
expect_error(@() tarn.steady(M, struct('beta', 0.99)), 'tarn:steady:calibratedParameter', ...
             'beta is a calibrated parameter (line 13): tarn.steady chooses it so that R[inf] = 1 + rbar holds');

% A guess outside the equations' domain is a hint the solver moves; where
% the blocks solved before put a block's equations out of it, no start can
% help.
ss = tarn.steady(M, [], struct('k', -1));
expect_close(ss.k, ((0.01 + 0.025) / 0.33)^(1 / (0.33 - 1)), 'the steady state from a guess outside the domain', 1e-10);
M = compile(fullfile('models', 'log_negative.tarn'), 'log_negative');
expect_error(@() tarn.steady(M, struct('a', 1)), 'tarn:steady:badStart', ...
             ['tarn.steady: the equations of log_negative cannot be evaluated where block 2 of 2 (1 equation in x) ' ...
              'starts: ''p: definition x'' (line 6) is not a finite real number at x = 1 (nor at the 4 other starts ' ...
              'tried) and, from the blocks ' ...
              'solved before it, y = -1; give a guess (or initial values in the model file) at which it can be evaluated']);

% A parameter the model file leaves to the caller.
M = compile(fullfile('..', 'models', 'shared_market.tarn'), 'shared_market');
p = struct('A', 1, 'beta', 0.96, 'chi', 1, 'sig', 2, 'sigma', 0.01, 'theta_h1', 1);
expect_error(@() tarn.steady(M, p), 'tarn:steady:missingParameter', 'no value for the parameter(s) theta_h2');

% The model file's starting values pick one of two roots; a guess another.
M = compile(fullfile('models', 'two_roots.tarn'), 'two_roots');
expect(tarn.steady(M), struct('x', -2), 'the root next to the initial value');
expect(tarn.steady(M, [], struct('x', 3)), struct('x', 2), 'the root next to the guess');

% A multiplier's sign follows from how its constraint is written, and needs
% no guess either way.
p = struct('alpha', 0.3, 'beta', 0.95, 'rho', 0.9, 'sigma', 0.01);
uses_first = tarn.steady(compile(fullfile('models', 'rbc_closed.tarn'), 'rbc_closed'), p);
output_first = tarn.steady(compile(fullfile('models', 'rbc_reversed.tarn'), 'rbc_reversed'), p);
expect_close([uses_first.lam; output_first.lam], [1; -1] / uses_first.c, 'the signs of the multiplier', 1e-12);

% Structurally singular systems, reported before any iteration.
singular = {
  'unit_root', struct('rho', 0.5, 'sigma', 0.1), {
     'the steady-state equations of unit_root are structurally singular:'
     '  p: in no equation of the steady state (what holds it cancels there)'
     '  pi: 2 equations for 1 unknown: ''prices: definition pi'' (line 6), ''prices: definition pi (2)'' (line 7)'}
  'split_system', struct('a', 2, 'b', 4), {
     '  w, z: 1 equation for 2 unknowns: ''p: definition 4'' (line 8)'
     '  x, y: 3 equations for 2 unknowns: ''p: definition x'' (line 5), ''p: definition y'' (line 6), ''p: definition y (2)'' (line 7)'}
  'missing_market', struct('beta', 0.9, 'e', 1), {
     '  U, c, lam, p: 3 equations for 4 unknowns: ''household: constraint lam'' (line 7), ''household: objective U'' (line 6), ''household: FOC c'' (line 5)'}
};
for i = 1:size(singular, 1)
  M = compile(fullfile('models', [singular{i, 1} '.tarn']), singular{i, 1});
  expect_error(@() tarn.steady(M, singular{i, 2}), 'tarn:steady:singular', strjoin(singular{i, 3}', sprintf('\n')));
end

% An unknown that no equation determines keeps the starting value that the
% guess gives it (the price level of unit_root; w of split_system, where
% z*w = y leaves one of the two free), and the equations too many are
% checked at the solution of the others: x = a, y = x^2 and y = b agree
% for b = a^2 and contradict each other otherwise.
M = compile(fullfile('models', 'unit_root.tarn'), 'unit_root');
[ss, ~, info] = tarn.steady(M, struct('rho', 0.5, 'sigma', 0.1), struct('p', 3));
expect([ss.pi, ss.p], [0, 3], 'the unit root kept at its guess');
expect(info.kept, {'p'}, 'the unknowns kept');
M = compile(fullfile('models', 'split_system.tarn'), 'split_system');
ss = tarn.steady(M, struct('a', 2, 'b', 4), struct('w', 2));
expect_close([ss.x; ss.y; ss.w; ss.z], [2; 4; 2; 2], 'the split system with w kept', 1e-12);
expect_error(@() tarn.steady(M, struct('a', 2, 'b', 5), struct('w', 2)), 'tarn:steady:singular', ...
             ['and the solution of the others does not meet ''p: definition y (2)'' (line 7) (residual -1) ' ...
              'with w kept at their starting values: the equations contradict each other']);

% No real root: the solver stops at the minimum of |x - x^2 - 1|.
M = compile(fullfile('models', 'no_root.tarn'), 'no_root');
text = error_text(@() tarn.steady(M, struct('a', 1)), 'tarn:steady:noConvergence');
expected = {
  'tarn.steady: no steady state found for no_root: block 1 of 1, 1 equation in x; the blocks before it are solved; stopped at'
  'where its equations have the residuals'
  '  ''p: definition x'' (line 4)  -0.75'
  'tried:'
  '  trust-region Newton from x = 1: 3 iterations, stopped: a stationary point of the residuals'' norm that is no solution;'
  '  the same from the start scaled by 10 (x = 10): '
  '  continuation from the first start: reached t = '};
for i = 1:numel(expected)
  expect(~isempty(strfind(text, expected{i})), true, ['the failure message holds: ' expected{i}]);
end
stop = regexp(text, 'stopped at\n  x = ([-.\d]+)\n', 'tokens', 'once');
expect(abs(str2double(stop{1}) - 0.5) < 1e-3, true, 'stopped next to the minimum of the residual, x = 0.5');
fprintf('test_steady: all checks passed\n');
end

function text = error_text(f, identifier)
% The message of the error f() raises, which must have this identifier.
try
  f();
catch err
  expect(err.identifier, identifier, 'the error''s identifier');
  text = err.message;
  return;
end
error('test:failed', 'expected error %s, got none', identifier);
end

function check_failure_values(M, overrides)
% The failure message shows where the failing block ({c, k, lam}) stopped:
% its equations' residuals are those the model's own equations give at the
% values shown, with the blocks before it at their solution (z = 1, the
% ratio beta, n = 1/3 from its target).
text = error_text(@() tarn.steady(M, overrides), 'tarn:steady:noConvergence');
expect(~isempty(strfind(text, ['no steady state found for rbc that meets the target n[inf] = 1/3 of the ' ...
                                'calibrated parameter theta (line 22): block 4 of 7, 3 equations in c, k, lam'])), ...
       true, 'the failing block named');
stop = regexp(text, 'stopped at\n  ([^\n]*)\nwhere', 'tokens', 'once');
pairs = regexp(stop{1}, '(\w+) = ([-+.eE\d]+)', 'tokens');
shown = regexp(text, '''([^'']+)'' \(line \d+\)  ([-+.eE\d]+)', 'tokens');
expect(numel(pairs) == 3 && numel(shown) == 3, true, 'three values and three residuals shown');
[ss, params] = tarn.steady(M, rmfield(overrides, 'beta'));
params.beta = overrides.beta;
ss.n = 1/3;
ss.z = 1;
ss.lam_U_ratio = params.beta;
for i = 1:numel(pairs)
  ss.(pairs{i}{1}) = str2double(pairs{i}{2});
end
data_params = cellfun(@(name) params.(name), M.params(:));
S = tarn.internal.system_layout(M);
y = cellfun(@(name) ss.(name), S.names);
F = M.files.foc(data_params, tarn.internal.generated_inputs(M, S, y), 0);
labels = {M.equations.label};
for i = 1:numel(shown)
  r = strcmp(labels, shown{i}{1});
  expect(abs(F(r) - str2double(shown{i}{2})) <= 2e-3 * abs(F(r)), true, ...
         ['the residual shown of ' shown{i}{1}]);
end
end
