function check_model_description(dir, name)
% CHECK_MODEL_DESCRIPTION  Checks the description NAME_MODEL.m that tarn
% generated in DIR against the other three files and the model text:
% parameters, shocks and distinct variables as _INFO lists them, one
% equation per row of _FOC's data_EQ, unique labels; every row scaled by an
% objective multiplier doubles when all entries of that multiplier double,
% the multiplier's row is the condition of its objective variable; the mean
% of every shock agrees with _FOC's data_SHK; the lines name the declaring
% lines of the model file.
addpath(dir);
M = feval([name '_MODEL']);
[p_INFO, v_INFO, s_INFO, E_INFO] = feval([name '_INFO']);
expect(M.format == 1 && strcmp(M.name, name), 'format or name');
expect(isequal(M.params, unprefixed(p_INFO)), 'params differ from p_INFO');
expect(isequal(shock_names(M), unprefixed(s_INFO)), 'shocks differ from s_INFO');
expect(islogical(M.lagged_expectations) && isscalar(M.lagged_expectations), 'lagged_expectations');

% The distinct variables of v_INFO in the order of first appearance.
n_v = numel(v_INFO);
names = {};
indices = {};
for k = 1:n_v
  entry = v_INFO{k};
  at = find(strcmp(names, entry{1}(3:end)));
  if isempty(at)
    names{end + 1, 1} = entry{1}(3:end);
    indices{end + 1, 1} = entry{2};
  else
    indices{at} = sort([indices{at} entry{2}]);
  end
end
expect(isequal(size(M.variables), [numel(names) 1]), 'variables is not a column of the distinct names');
expect(isequal({M.variables.name}', names), 'variable names or order differ from v_INFO');
expect(isequal({M.variables.indices}', indices), 'variable indices differ from v_INFO');
roles = {'control', 'objective', 'objective_multiplier', 'multiplier', 'other'};
expect(all(ismember({M.variables.role}, roles)), 'unknown role');

rand('state', 11);
params = 0.5 + rand(numel(p_INFO), 1);
vars = 0.5 + rand(n_v, 1);
shocks = 0.5 + rand(numel(s_INFO), 1);
foc = str2func([name '_FOC']);
[eq, shk] = foc(params, vars, shocks);
expect(isequal(size(M.equations), [numel(eq) 1]), 'not one equation per row of data_EQ');
labels = {M.equations.label};
expect(numel(unique(labels)) == numel(labels), 'labels repeat');
expect(all(ismember({M.equations.kind}, {'constraint', 'objective', 'definition', 'foc'})), 'unknown kind');

% The rows of a class instance's conditions are homogeneous of degree one in
% its objective multiplier; no other row contains it.
variable_of = cellfun(@(c) c{1}(3:end), v_INFO(:), 'UniformOutput', false);
for j = 1:numel(M.objective_multipliers)
  mu = M.objective_multipliers(j);
  scaled = vars;
  own = strcmp(variable_of, mu.name);
  scaled(own) = 2 * scaled(own);
  eq2 = foc(params, scaled, shocks);
  scaled_rows = strcmp({M.equations.scale}', mu.name);
  expect(all(abs(eq2(scaled_rows) - 2 * eq(scaled_rows)) <= 1e-10 * max(1, abs(eq(scaled_rows)))), ...
         ['rows scaled by ' mu.name]);
  expect(all(eq2(~scaled_rows) == eq(~scaled_rows)), ['rows not scaled by ' mu.name ' contain it']);
  own_row = M.equations(mu.row);
  expect(strcmp(own_row.kind, 'foc') && strcmp(own_row.control, mu.objective) && strcmp(own_row.scale, mu.name), ...
         ['row of ' mu.name]);
end

% data_SHK is each shock minus the first argument of its distribution.
if numel(shk) == numel(s_INFO)
  for k = 1:numel(M.shocks)
    expected = evaluate(M.shocks(k).args{1}, params);
    expect(abs(shocks(k) - shk(k) - expected) <= 1e-12, ['mean of ' M.shocks(k).name]);
  end
end

% A condition's line declares its control, a definition's line holds its
% variable, a shock's line declares it.
text_lines = strsplit(fileread(M.source), char(10), 'CollapseDelimiters', false);
for i = 1:numel(M.equations)
  e = M.equations(i);
  if strcmp(e.kind, 'foc')
    expect_on_line(text_lines, e.line, ['(^|[^A-Za-z0-9_])' declared(M, e.control) '\s*\['], e.label);
  elseif strncmp(e.label, [prefix(e) 'definition '], numel(prefix(e)) + 11)
    % A repeated label carries ' (2)', ' (3)', ...
    v = regexprep(e.label(numel(prefix(e)) + 12:end), ' \(\d+\)$', '');
    if ~all(v >= '0' & v <= '9')
      expect_on_line(text_lines, e.line, ['(^|[^A-Za-z0-9_])' declared(M, v) '\s*\['], e.label);
    end
  end
end
for k = 1:numel(M.shocks)
  expect_on_line(text_lines, M.shocks(k).line, ['(^|[^A-Za-z0-9_])' declared(M, M.shocks(k).name) '\s*~'], ...
                 M.shocks(k).name);
end
fprintf('%s: the model description agrees (%d equations, %d variables, %d shocks)\n', name, numel(eq), ...
        numel(names), numel(s_INFO));
end

function names = unprefixed(list)
names = cellfun(@(s) s(3:end), list(:), 'UniformOutput', false);
end

function names = shock_names(M)
names = {M.shocks.name}';
if isempty(names)
  names = cell(0, 1);
end
end

function value = evaluate(expression, data_params)
value = eval(expression);
end

function p = prefix(e)
p = [e.class ': '];
if ~isempty(e.postfix)
  p = [e.class ' ' e.postfix ': '];
end
end

% The name as the model text writes it: without the postfix of its instance.
function name = declared(M, full)
name = full;
at = find(strcmp({M.variables.name}, full));
if isempty(at)
  at = find(strcmp({M.shocks.name}, full));
  postfix = '';
  if ~isempty(at)
    postfix = M.shocks(at).postfix;
  end
else
  postfix = M.variables(at).postfix;
end
if ~isempty(postfix)
  name = full(1:end - numel(postfix) - 1);
end
end

function expect_on_line(text_lines, line, pattern, what)
expect(line >= 1 && line <= numel(text_lines) && ~isempty(regexp(text_lines{line}, pattern, 'once')), ...
       sprintf('line %d of %s does not match %s', line, what, pattern));
end

function expect(ok, what)
if ~ok
  error('check_model_description:failed', 'model description: %s', what);
end
end
