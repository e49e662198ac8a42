function B = steady_blocks(Z, P)
% The structural decomposition of the steady-state system Z from the
% pattern P of its Jacobian (equations x unknowns): a maximum matching of
% equations to unknowns and the strongly connected components of the
% matched system, numbered in the order in which they can be solved (each
% block's equations hold only its own unknowns and those of earlier blocks).
%   B.count      the number of blocks
%   B.row_block, B.col_block  the block of every equation and unknown
%   B.depends    count x count sparse: (b, a) true when block b's equations
%                hold unknowns of block a (a < b)
%   B.level      per block: 1 for a block that depends on none, else one
%                more than the highest level it depends on; the blocks of a
%                level are independent of one another
%   B.pattern    P
% A structurally singular system (unknowns that no equations can determine,
% equations that determine the same unknowns twice) is an error that names
% them, before anything is solved.
[n_rows, n_u] = size(P);
[p, q, r, s, cc, rr] = dmperm(P);
if n_rows ~= n_u || cc(1) ~= cc(3) || rr(3) ~= rr(5)
  error('tarn:steady:singular', 'tarn.steady: the steady-state equations of %s are structurally singular:%s', ...
        Z.M.name, singular_parts(Z, P, p, q, cc, rr));
end
% dmperm orders the blocks so that P(p, q) is block upper triangular: the
% last block is solved first.
count = numel(r) - 1;
B.count = count;
B.pattern = P;
B.row_block = zeros(n_rows, 1);
B.col_block = zeros(n_u, 1);
for k = 1:count
  B.row_block(p(r(k):r(k + 1) - 1)) = count - k + 1;
  B.col_block(q(s(k):s(k + 1) - 1)) = count - k + 1;
end
[i, j] = find(P);
between = B.row_block(i) ~= B.col_block(j);
B.depends = sparse(B.row_block(i(between)), B.col_block(j(between)), true, count, count);
B.level = ones(count, 1);
earlier = B.depends';
for b = 1:count
  a = find(earlier(:, b));
  if ~isempty(a)
    B.level(b) = 1 + max(B.level(a));
  end
end
end

function text = singular_parts(Z, P, p, q, cc, rr)
% One line per connected group of unknowns that the equations cannot
% determine, and per group that too many equations determine.
under_cols = q(cc(1):cc(3) - 1);
under_rows = p(rr(1):rr(2) - 1);
over_cols = q(cc(4):cc(5) - 1);
over_rows = p(rr(3):rr(5) - 1);
text = [groups(Z, P, under_rows, under_cols), groups(Z, P, over_rows, over_cols)];
end

function text = groups(Z, P, eqs, cols)
% Names and equations in the model's order.
text = '';
part = P(eqs, cols);
if isempty(cols)
  for i = 1:numel(eqs)
    text = [text sprintf('\n  %s holds no unknown in the steady state', equation(Z, eqs(i)))]; %#ok<AGROW>
  end
  return;
end
% The connected components of the columns (two share a component when an
% equation holds both): the blocks of dmperm on a symmetric pattern with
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
    text = [text sprintf('\n  %s: %s for %s: %s', names, count_text(numel(holding), 'equation'), ...
            count_text(numel(members), 'unknown'), strjoin(labels(:)', ', '))]; %#ok<AGROW>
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

function text = count_text(n, noun)
if n == 1
  text = sprintf('1 %s', noun);
else
  text = sprintf('%d %ss', n, noun);
end
end
