function test_steady_suite(work)
% TEST_STEADY_SUITE  tarn.steady with no guess at all on a suite of
% economies (tests/toolbox/economies), on every model of examples/ and
% tests/models/ and on the toolbox's and the Dynare comparisons' test
% models, each against an oracle: its closed form, or Dynare's steady on
% TARN's export started 1% away from tarn.steady's answer. Agreement to
% 1e-10 relative to max(1, |value|). Models are compiled into `work`.
here = fileparts(mfilename('fullpath'));
repository = fullfile(here, '..', '..');
state = warning('off', 'tarn:compile:model');
restore = onCleanup(@() warning(state));

suite = steady_suite();
driver = fullfile(fileparts(fileparts(which('tarn.steady'))), '..', '..', '..', 'bin', 'tarn');
for i = 1:size(suite, 1)
  [~, name] = fileparts(suite{i, 1});
  model = fullfile(repository, suite{i, 1});
  M = tarn.compile(model, fullfile(work, name));
  [ss, params] = tarn.steady(M, suite{i, 2});
  if ischar(suite{i, 3})
    expected = dynare_steady(driver, model, work, name, ss, params, suite{i, 2});
  else
    expected = suite{i, 3}(params);
  end
  compare(name, ss, params, expected);
end

% A model without a real steady state: every q is s, and s = c - k - 1 +
% (terms that vanish) is negative, so log(q) cannot be evaluated.
M = tarn.compile(fullfile(repository, 'tests', 'models', 'long_sums.tarn'), fullfile(work, 'long_sums'));
p = struct('a', 0.1, 'b', 0.1, 'alpha', 0.36, 'beta', 0.99, 'delta', 0.025, 'rho', 0.9, 'sigma', 0.01);
expect_error(@() tarn.steady(M, p), 'tarn:steady:badStart', '''sectors: objective W'' (line 21) is not a finite real number');
fprintf('test_steady_suite: %d models solved from no guess, each as its oracle says\n', size(suite, 1));
end

function compare(name, ss, params, expected)
names = fieldnames(expected);
expect(numel(names) > 0, true, [name ': values to compare']);
for i = 1:numel(names)
  if isfield(ss, names{i})
    got = ss.(names{i});
  else
    got = params.(names{i});
  end
  value = expected.(names{i});
  if ~(abs(got - value) <= 1e-10 * max(1, abs(value)))
    error('test:failed', '%s: tarn.steady gives %s = %.15g, the oracle %.15g', name, names{i}, got, value);
  end
end
fprintf('%s: %d values agree\n', name, numel(names));
end

function expected = dynare_steady(driver, model, work, name, ss, params, given)
% Dynare's steady on the export of the model, started 1% away from ss and
% from the calibrated parameters, which the export makes variables.
folder = fullfile(work, ['dynare_' name]);
mkdir(folder);
[status, text] = system(sprintf('"%s" --dynare "%s" "%s"', driver, model, fullfile(folder, name)));
expect(status, 0, [name ': the export (' text ')']);
declared = regexp(fileread(fullfile(folder, [name '_dynare.mod'])), '(?m)^var ([^;]*);', 'tokens', 'once');
variables = strsplit(strtrim(regexprep(declared{1}, '\s+', ' ')), ' ');
runner = [name '_steady'];
f = fopen(fullfile(folder, [runner '.mod']), 'w');
fprintf(f, '@#include "%s_dynare.mod"\n', name);
inputs = fieldnames(given);
for i = 1:numel(inputs)
  fprintf(f, '%s = %.17g;\n', inputs{i}, given.(inputs{i}));
end
fprintf(f, '@#include "%s_dynare_shocks.mod"\ninitval;\n', name);
for i = 1:numel(variables)
  if isfield(ss, variables{i})
    value = ss.(variables{i});
  else
    value = params.(variables{i});
  end
  fprintf(f, '  %s = %.17g;\n', variables{i}, 1.01 * value);
end
fprintf(f, 'end;\nsteady(tolf=1e-13, maxit=100);\n');
fclose(f);
here = cd(folder);
back = onCleanup(@() cd(here));
global M_ oo_
evalc('dynare(runner, ''noclearall'', ''nograph'', ''nolog'')');
n = M_.orig_endo_nbr;
endo = cellstr(M_.endo_names(1:n, :));
expected = struct();
for i = 1:n
  expected.(endo{i}) = oo_.steady_state(i);
end
end

