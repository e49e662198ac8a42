function steady_failure(Z, B, P, b, u, F, run)
% Raises the error for block b of the steady-state system Z (blocks B,
% Jacobian pattern P) that could not be solved: the calibration targets it
% could not meet (its own and those of the blocks it rests on), where it
% stopped (the values u of its unknowns), its equations by label and source
% line with their residuals F there, and what was tried (run.tried, of
% solve_blocks: from where, and why each attempt stopped). A block whose
% equations could not be evaluated where any attempt started is a bad
% start; every other failure finds no steady state.
eqs = find(B.row_block == b);
cols = find(B.col_block == b);
shown = 20;
resting = false(B.count, 1);
resting(b) = true;
frontier = resting;
while any(frontier)
  frontier = full(any(B.depends(frontier, :), 1))' & ~resting;
  resting = resting | frontier;
end
targets = find(resting(B.row_block) & Z.target > 0);
if isempty(targets)
  what = '';
else
  parts = arrayfun(@(r) sprintf('%s of the calibrated parameter %s (line %d)', ...
                   Z.calibrated(Z.target(r)).target, Z.calibrated(Z.target(r)).name, Z.lines(r)), ...
                   targets, 'UniformOutput', false);
  what = sprintf(' that meets the target %s', strjoin(parts(:)', ', '));
end
header = sprintf('block %d of %d, %s in %s; the blocks before it are solved', b, B.count, ...
                 plural(numel(eqs), 'equation'), name_list(Z.names(cols), shown));
values = value_list(Z.names(cols), u(cols), shown);
[~, order] = sort(abs(F(eqs)), 'descend');
order(isnan(F(eqs(order)))) = [];
order = [find(isnan(F(eqs))); order];
residuals = '';
for k = 1:min(shown, numel(order))
  r = eqs(order(k));
  residuals = [residuals sprintf('\n  ''%s'' (line %d)  %.6g', Z.labels{r}, Z.lines(r), F(r))]; %#ok<AGROW>
end
if numel(order) > shown
  residuals = [residuals sprintf('\n  ... and %d more', numel(order) - shown)];
end
names = Z.names(cols);
attempts = cell(1, numel(run.tried{b}));
unusable = true;
for k = 1:numel(run.tried{b})
  a = run.tried{b}{k};
  switch a.method
    case 'newton'
      attempts{k} = sprintf('trust-region Newton from %s: %s', value_list(names, a.start, 8), ...
                            newton_end(a));
    case 'restart'
      if a.factor == 1
        how = 'the same with the given starting values taken for a hint';
      else
        how = sprintf('the same from the start scaled by %g', a.factor);
      end
      attempts{k} = sprintf('%s (%s): %s', how, value_list(names, a.start, 8), newton_end(a));
    case 'continuation'
      attempts{k} = sprintf('continuation from the first start: reached t = %.3g in %d steps, stopped: %s', ...
                            a.t, a.steps, a.reason);
  end
  unusable = unusable && isfield(a, 'reason') && strcmp(a.reason, 'its equations cannot be evaluated there');
end
tried = strjoin(attempts, sprintf(';\n  '));
later = sum(strcmp(run.state, 'blocked') | (strcmp(run.state, 'failed') & (1:B.count)' > b));
if later > 0
  tried = sprintf('%s\n%s after it not solved', tried, plural(later, 'block'));
end
if unusable
  bad = eqs(isnan(F(eqs)));
  labels = arrayfun(@(r) sprintf('''%s'' (line %d)', Z.labels{r}, Z.lines(r)), bad, 'UniformOutput', false);
  earlier = find(any(P(bad, :), 1)' & B.col_block ~= b);
  if isempty(earlier)
    from = '';
  else
    from = sprintf(' and, from the blocks solved before it, %s', value_list(Z.names(earlier), u(earlier), shown));
  end
  others = '';
  if numel(run.tried{b}) > 1
    others = sprintf(' (nor at the %d other starts tried)', numel(run.tried{b}) - 1);
  end
  error('tarn:steady:badStart', ['tarn.steady: the equations of %s cannot be evaluated where block %d of %d ' ...
        '(%s in %s) starts: %s %s at %s%s%s; give a guess (or initial values in the ' ...
        'model file) at which %s'], Z.M.name, b, B.count, plural(numel(eqs), 'equation'), ...
        name_list(Z.names(cols), shown), strjoin(labels(:)', ', '), is_are(numel(bad)), ...
        value_list(names, run.tried{b}{1}.start, shown), others, from, it_they(numel(bad)));
end
error('tarn:steady:noConvergence', ['tarn.steady: no steady state found for %s%s: %s; stopped at\n  %s\n' ...
      'where its equations have the residuals%s\ntried:\n  %s'], Z.M.name, what, header, values, residuals, tried);
end

function text = newton_end(a)
text = sprintf('%d iterations, stopped: %s', a.iterations, a.reason);
end

function text = value_list(names, values, shown)
parts = cell(1, min(shown, numel(names)));
for i = 1:numel(parts)
  parts{i} = sprintf('%s = %.6g', names{i}, values(i));
end
text = strjoin(parts, ', ');
if numel(names) > shown
  text = sprintf('%s, ... (%d more)', text, numel(names) - shown);
end
end

function text = name_list(names, shown)
text = strjoin(names(1:min(shown, numel(names)))', ', ');
if numel(names) > shown
  text = sprintf('%s, ... (%d more)', text, numel(names) - shown);
end
end

function text = is_are(n)
if n == 1
  text = 'is not a finite real number';
else
  text = 'are not finite real numbers';
end
end

function text = it_they(n)
if n == 1
  text = 'it can be evaluated';
else
  text = 'they can be evaluated';
end
end

function text = plural(n, noun)
if n == 1
  text = sprintf('1 %s', noun);
else
  text = sprintf('%d %ss', n, noun);
end
end
