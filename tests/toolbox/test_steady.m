function test_steady(work)
% TEST_STEADY  tarn.steady on the RBC example against its hand derivation,
% and the errors of tarn.steady and tarn.solve for wrong parameters, guesses
% and steady states. Models are compiled into the folder `work`.
here = fileparts(mfilename('fullpath'));
compile = @(file, name) tarn.compile(fullfile(here, file), fullfile(work, name));

M = compile(fullfile('..', '..', 'examples', 'rbc.tarn'), 'rbc');
addpath(fullfile(here, '..', 'octave'));
[hand, p] = rbc_steady_state_by_hand();
ss = tarn.steady(M, p, struct('n', 0.5, 'k', 5));
expect(fieldnames(ss), fieldnames(hand), 'steady-state fields');
expect_close(cell2mat(struct2cell(ss)), cell2mat(struct2cell(hand)), 'RBC steady state');
sol = tarn.solve(M, p, ss);
expect(first_order_error(M, sol, 1e-6) < 2e-5, true, 'RBC first order');

bad_params = {
  rmfield(p, 'theta'),                   'tarn:missingParameter', 'no value for the parameter(s) theta'
  setfield(p, 'alpah', 0.3),             'tarn:unknownParameter', 'alpah is not a parameter of the model rbc'
  setfield(p, 'beta', [0.9 0.99]),       'tarn:badParameters',    'the parameter beta must be a real finite scalar'
};
bad_guesses = {
  struct('kk', 10),                      'tarn:steady:badGuess',  'the guess names kk, which is not a variable'
  struct('lam_U', 1),                    'tarn:steady:badGuess',  'guess its ratio lam_U_ratio'
  struct('k', [1 2]),                    'tarn:steady:badGuess',  'the guess for k must be a real finite scalar'
  struct('n', 1),                        'tarn:steady:badStart',  '''household: FOC n'' (line 15)'
};
for i = 1:size(bad_params, 1)
  expect_error(@() tarn.steady(M, bad_params{i, 1}, struct('n', 0.5)), bad_params{i, 2}, bad_params{i, 3});
  expect_error(@() tarn.solve(M, bad_params{i, 1}, ss), bad_params{i, 2}, bad_params{i, 3});
end
for i = 1:size(bad_guesses, 1)
  expect_error(@() tarn.steady(M, p, bad_guesses{i, 1}), bad_guesses{i, 2}, bad_guesses{i, 3});
end
% beta > 1/(1 - delta): the Euler equation has no positive capital stock.
expect_error(@() tarn.steady(M, setfield(p, 'beta', 1.05), struct('n', 0.5, 'k', 5)), ...
             'tarn:steady:noConvergence', 'block 3 of 5, 4 equations in c, k, lam, n');
expect_error(@() tarn.solve(M, p, rmfield(ss, 'lam')), 'tarn:solve:badSteadyState', 'ss has no value for lam');
expect_error(@() tarn.solve(M, p, setfield(ss, 'k', 1.01 * ss.k)), 'tarn:solve:badSteadyState', ...
             'ss is not a steady state');

% Local parameters carry their postfix.
M = compile(fullfile('..', 'models', 'shared_market.tarn'), 'shared_market');
expect(sort(M.params), sort({'A'; 'beta'; 'chi'; 'sig'; 'sigma'; 'theta_h1'; 'theta_h2'}), 'postfixed parameters');
p = struct('A', 1, 'beta', 0.96, 'chi', 1, 'sig', 2, 'sigma', 0.01, 'theta_h1', 1);
expect_error(@() tarn.steady(M, p), 'tarn:missingParameter', 'theta_h2');

M = compile(fullfile('..', 'models', 'timing.tarn'), 'timing');
expect_error(@() tarn.solve(M, struct(), struct()), 'tarn:solve:laggedExpectations', 'tarn --dynare');
fprintf('test_steady: all checks passed\n');
end
