function [Z, dropped] = steady_reduction(Z, P, u, given)
% The steady-state system Z (Jacobian pattern P, starting values u) made
% structurally nonsingular, or the error that says why it cannot be.
% A system is structurally singular when a maximum matching of its
% equations to its unknowns leaves unknowns that no equation can determine
% (a price level that cancels from every equation: a unit root) or
% equations that hold only unknowns determined already. The first kind keep
% their starting values where the caller's guess or the model file's
% initial block gives them (`given`): they leave the unknowns, with the
% starting values of Z's view (Z.base; Z.fixed names them). Equations of
% the second kind leave the equations and are only checked once the others
% are solved: `dropped` lists them (indices into the full system; Z.dropped
% labels them). Where an undetermined unknown
% has no given value, the error names the unknowns and equations of every
% singular part, before anything is solved.
[n_rows, n_u] = size(P);
dropped = zeros(0, 1);
Z.fixed = {};
Z.dropped = {};
[p, q, ~, ~, cc, rr] = dmperm(P);
if n_rows == n_u && cc(1) == cc(3) && rr(3) == rr(5)
  return;
end
under_cols = q(cc(1):cc(3) - 1);
under_rows = p(rr(1):rr(2) - 1);
over_cols = q(cc(4):cc(5) - 1);
over_rows = p(rr(3):rr(5) - 1);
fixed = free_unknowns(P(under_rows, under_cols), under_cols, given);
if numel(fixed) < numel(under_cols) - numel(under_rows)
  error('tarn:steady:singular', ['tarn.steady: the steady-state equations of %s are structurally singular:%s\n' ...
        '(an unknown that no equation determines, such as a price level with a unit root, keeps its ' ...
        'starting value when the guess or the initial block gives it one)'], Z.M.name, ...
        [groups(Z, P, under_rows, under_cols), groups(Z, P, over_rows, over_cols)]);
end
% The equations of the over-determined part that a maximum matching leaves
% without an unknown of their own.
if isempty(over_cols)
  dropped = sort(over_rows(:));
else
  matched = dmperm(P(over_rows, over_cols)');
  dropped = sort(reshape(over_rows(matched == 0), [], 1));
end
Z.dropped = arrayfun(@(r) equation(Z, r), dropped, 'UniformOutput', false);
Z.fixed = Z.names(fixed);
rows = setdiff((1:n_rows)', dropped);
cols = setdiff((1:n_u)', fixed(:));
Z.base = u;
Z.rows = rows;
Z.cols = cols;
Z.names = Z.names(cols);
Z.role = Z.role(cols);
Z.introduced = Z.introduced(cols);
Z.labels = Z.labels(rows);
Z.lines = Z.lines(rows);
Z.target = Z.target(rows);
end

function fixed = free_unknowns(Q, cols, given)
% Given unknowns of the under-determined part (its pattern Q, its unknowns
% cols, in the model's order) whose removal leaves every equation of the
% part an unknown of its own, as many as the part has unknowns too many.
fixed = [];
[~, order] = sort(cols);
keep = true(1, numel(cols));
needed = numel(cols) - size(Q, 1);
for k = order(:)'
  if numel(fixed) == needed
    break;
  end
  if ~given(cols(k))
    continue;
  end
  keep(k) = false;
  if sprank(Q(:, keep)) == size(Q, 1)
    fixed(end + 1) = cols(k); %#ok<AGROW>
  else
    keep(k) = true;
  end
end
end

function text = groups(Z, P, eqs, cols)
% One line per connected group of the unknowns cols and equations eqs of a
% singular part: names and equations in the model's order.
text = '';
part = P(eqs, cols);
if isempty(cols)
  for i = 1:numel(eqs)
    text = [text sprintf('\n  %s holds no unknown in the steady state', equation(Z, eqs(i)))]; %#ok<AGROW>
  end
  return;
end
% The connected components of the unknowns, two sharing a component when
% an equation holds both: the blocks of dmperm on a symmetric pattern with
% its diagonal.
[cp, ~, cr] = dmperm(double(part' * part ~= 0) + speye(numel(cols)));
for k = 1:numel(cr) - 1
  members = cp(cr(k):cr(k + 1) - 1);
  holding = find(any(part(:, members), 2));
  names = strjoin(Z.names(sort(cols(members)))', ', ');
  if isempty(holding)
    text = [text sprintf('\n  %s: in no equation of the steady state (what holds it cancels there)', names)]; %#ok<AGROW>
  else
    labels = arrayfun(@(i) equation(Z, i), sort(eqs(holding)), 'UniformOutput', false);
    text = [text sprintf('\n  %s: %s for %s: %s', names, tarn.internal.count_text(numel(holding), 'equation'), ...
            tarn.internal.count_text(numel(members), 'unknown'), strjoin(labels(:)', ', '))]; %#ok<AGROW>
  end
end
empty = find(~any(part, 2));
for i = 1:numel(empty)
  text = [text sprintf('\n  %s holds no unknown in the steady state', equation(Z, eqs(empty(i))))]; %#ok<AGROW>
end
end

function text = equation(Z, row)
text = sprintf('''%s'' (line %d)', Z.labels{row}, Z.lines(row));
end
