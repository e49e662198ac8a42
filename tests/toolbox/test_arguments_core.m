function test_arguments_core(work)
% TEST_ARGUMENTS_CORE  Every kind of bad argument of tarn.compile,
% tarn.load_model, tarn.steady, tarn.solve and tarn.perfect_foresight is an
% error with its tarn:<function>:<what> identifier and a message that names
% the argument, where a wrong value would otherwise give a wrong answer
% (the starting guess as the steady state, responses of Inf or imaginary
% size) or fail inside the toolbox; and good calls, options in every form
% given, still work. Models are compiled into the folder `work`.
here = fileparts(mfilename('fullpath'));
model_file = fullfile(here, 'models', 'forward.tarn');
M = tarn.compile(model_file, fullfile(work, 'forward'));
p = struct('a', 0.9, 'b', 0.5, 'sigma', 0.02);
ss = tarn.steady(M, p);
S = tarn.compile(fullfile(here, 'models', 'shock_sd.tarn'), fullfile(work, 'shock_sd'));
[ss_S, p_S] = tarn.steady(S);

% {call, identifier, text}: one row per check.
out = fullfile(work, 'again');
pf = @(varargin) tarn.perfect_foresight(M, p, varargin{:});
steady_options = @(options) tarn.steady(M, p, [], options);
solve_options = @(options) tarn.solve(M, p, ss, options);
cases = {
  @() tarn.compile(model_file),                        'tarn:compile:notEnoughArguments', 'output name are required'
  @() tarn.compile(3, out),                            'tarn:compile:badName',          'the model file must be a non-empty char array; given 3'
  @() tarn.compile(model_file, {out}),                 'tarn:compile:badName',          'the output name out must be a non-empty char array; given a 1x1 cell'
  @() tarn.compile(model_file, out, struct('compat', false)), 'tarn:compile:unknownOption', 'unknown option ''compat''; the options are: compact'
  @() tarn.compile(model_file, out, 'compact'),        'tarn:compile:badOptions',       'the options must be a scalar struct'
  @() tarn.compile(model_file, out, struct('compact', 'no')), 'tarn:compile:badCompact', 'options.compact must be true or false'
  @() tarn.load_model(),                               'tarn:load_model:badName',       'no output name given'
  @() tarn.load_model(['ab'; 'cd']),                   'tarn:load_model:badName',       'out must be a non-empty char array; given a 2x2 char'
  @() tarn.load_model('out/@()disp(1)+a'),             'tarn:load_model:badName',       'the output name @()disp(1)+a is not a MATLAB name'
  @() tarn.steady(),                                   'tarn:steady:badModel',          'no model given'
  @() tarn.steady(ss),                                 'tarn:steady:badModel',          'M must be a model'
  @() tarn.steady(rmfield(M, 'files'), p),             'tarn:steady:badModel',          'M must be a model'
  @() steady_options(struct('tolerance', 1e-8)),       'tarn:steady:unknownOption',     'unknown option ''tolerance''; the options are: tol, max_iter, max_time, homotopy, max_steps'
  @() steady_options([1 2]),                           'tarn:steady:badOptions',        'given a 1x2 double'
  @() steady_options(struct('max_iter', 2.5)),         'tarn:steady:badMaxIter',        'options.max_iter must be a positive whole number; given 2.5'
  @() steady_options(struct('max_time', -1)),          'tarn:steady:badMaxTime',        'options.max_time must be a non-negative real finite number; given -1'
  @() steady_options(struct('homotopy', 'yes')),       'tarn:steady:badHomotopy',       'options.homotopy must be true or false'
  @() steady_options(struct('max_steps', 0)),          'tarn:steady:badMaxSteps',       'options.max_steps must be a positive whole number; given 0'
  @() tarn.steady(M, setfield(p, 'a', NaN)),           'tarn:steady:badParameters',     'the parameter a must be a real finite scalar; given NaN'
  @() tarn.steady(S, struct('r', -1)),                 'tarn:steady:badParameters',     'the parameter a must be a real finite scalar; given 0+1i (derived: a = sqrt(r), line 8)'
  @() tarn.steady(M, p, struct('x', Inf)),             'tarn:steady:badGuess',          'the guess for x must be a real finite scalar; given Inf'
  @() tarn.steady(M, p, 'x'),                          'tarn:steady:badGuess',          'the guess must be a scalar struct by variable name'
  @() tarn.solve(M, p),                                'tarn:solve:notEnoughArguments', 'M, params and ss are required'
  @() tarn.solve('forward', p, ss),                    'tarn:solve:badModel',           'M must be a model'
  @() tarn.solve(M, {p}, ss),                          'tarn:solve:badParameters',      'params must be a scalar struct by parameter name; given a 1x1 cell'
  @() tarn.solve(M, rmfield(p, 'sigma'), ss),          'tarn:solve:missingParameter',   'no value for the parameter(s) sigma'
  @() tarn.solve(M, setfield(p, 'sigmaa', 1), ss),     'tarn:solve:unknownParameter',   'sigmaa is not a parameter of the model forward'
  @() tarn.solve(M, setfield(p, 'b', 1i), ss),         'tarn:solve:badParameters',      'the parameter b must be a real finite scalar; given 0+1i'
  @() tarn.solve(M, p, 3),                             'tarn:solve:badSteadyState',     'ss must be the struct of tarn.steady; given 3'
  @() tarn.solve(M, p, rmfield(ss, 'x')),              'tarn:solve:badSteadyState',     'ss has no value for x'
  @() tarn.solve(M, p, setfield(ss, 'p', NaN)),        'tarn:solve:badSteadyState',     'ss.p must be a real finite scalar; given NaN'
  @() solve_options(struct('qz_criterium', 2)),        'tarn:solve:badQzCriterium',     'options.qz_criterium must be a real finite number above 1 and below 2; given 2'
  @() solve_options(struct('steady_tol', NaN)),        'tarn:solve:badSteadyTol',       'options.steady_tol must be a positive'
  @() solve_options(struct('qz_size', 1.5)),           'tarn:solve:badQzSize',          'options.qz_size must be a non-negative whole number'
  @() tarn.solve(M, setfield(p, 'sigma', -0.02), ss),  'tarn:solve:badShockSd',         'the shock e (line 11) has the standard deviation -0.02 at these parameters'
  @() tarn.solve(S, setfield(p_S, 's', 1000), ss_S),   'tarn:solve:badShockSd',         'the shock e (line 13) has the standard deviation Inf'
  @() two_outputs(@() tarn.solve(S, setfield(p_S, 'v', -1), ss_S)), 'tarn:solve:badShockSd', 'the shock u (line 13) has the standard deviation 0+1i'
  @() tarn.perfect_foresight(M, p),                    'tarn:perfect_foresight:notEnoughArguments', 'M, params and T are required'
  @() tarn.perfect_foresight(p, p, 10),                'tarn:perfect_foresight:badModel', 'M must be a model'
  @() pf(1e12),                                        'tarn:perfect_foresight:badLength', 'T, the number of periods, must be a positive whole number at most 1000000; given 1e+12'
  @() pf(3 + 2i),                                      'tarn:perfect_foresight:badLength', 'given 3+2i'
  @() pf(10, 'tolerance', 1e-8),                       'tarn:perfect_foresight:unknownOption', 'unknown option ''tolerance''; the options are: shocks, initial, terminal, guess, tol, max_iter'
  @() pf(10, 'tol'),                                   'tarn:perfect_foresight:badOptions', 'options come in name-value pairs'
  @() pf(10, 'tol', NaN),                              'tarn:perfect_foresight:badTol', 'the option tol must be a positive real finite number; given NaN'
  @() pf(10, 'max_iter', -1),                          'tarn:perfect_foresight:badMaxIter', 'the option max_iter must be a non-negative whole number'
  @() pf(10, 'shocks', [1 2]),                         'tarn:perfect_foresight:badShocks', 'the option shocks must be a scalar struct'
  @() pf(10, 'guess', {}),                             'tarn:perfect_foresight:badGuess', 'the option guess must be a scalar struct'
};
for j = 1:size(cases, 1)
  expect_error(cases{j, 1}, cases{j, 2}, cases{j, 3});
end
% tol was the case that returned the starting guess as the steady state.
bad_tols = {NaN, Inf, -1, '1e-8', [1e-8 1e-8], 1e-8 + 1i};
for j = 1:numel(bad_tols)
  expect_error(@() steady_options(struct('tol', bad_tols{j})), 'tarn:steady:badTol', 'options.tol must be a positive real finite number; given ');
end

% Good calls in every form of their options: the AR(1) x and p = x/(1 - a*b).
expect_close([ss.x; ss.p], [0; 0], 'the steady state', 1e-12);
ss_tuned = tarn.steady(M, p, struct('x', 0.5), struct('tol', 1e-12, 'max_iter', int32(20), 'max_time', Inf, ...
                                                         'homotopy', 0, 'max_steps', 10));
expect_close([ss_tuned.x; ss_tuned.p], [0; 0], 'the steady state with every option given', 1e-12);
expect(isstruct(tarn.steady(M, p, [], struct([]))), true, 'struct([]) for no options');
sol = tarn.solve(M, p, ss, struct('qz_criterium', 1 + 1e-8, 'steady_tol', 1e-8, 'method', 'qz', 'qz_size', 0));
[~, rows] = ismember({'x'; 'p'}, sol.vars);
expect_close(sol.ghu(rows), [1; 1 / (1 - p.a * p.b)], 'the solution with every option given', 1e-12);
sol = tarn.solve(S, p_S, ss_S);
expect_close(sol.sd, [0.01; 0.01], 'standard deviations exp(s) and sqrt(v)', 1e-15);
% p(t) sums b^j*x(t+j) up to T, after which the economy is at rest; one
% period is a path too.
ab = p.a * p.b;
for T = [1 30]
  path = tarn.perfect_foresight(M, p, T, 'SHOCKS', struct('e', 0.1), 'Tol', 1e-12, 'max_iter', 5);
  x = 0.1 * p.a .^ (0:T - 1)';
  expect_close([path.x, path.p], [x, x .* (1 - ab .^ (T:-1:1)') / (1 - ab)], ...
               sprintf('the perfect-foresight path of %d periods, options in any case', T), 1e-10);
end
P = tarn.compile(model_file, fullfile(work, 'plain'), struct('compact', 0));
expect(P.name, 'plain', 'compile with compact given as 0');
fprintf('%d bad arguments refused with their identifiers; good calls work\n', size(cases, 1) + numel(bad_tols));
end

function two_outputs(f)
% Calls f with two outputs, where tarn.solve returns its failures in info.
[~, ~] = f();
end
