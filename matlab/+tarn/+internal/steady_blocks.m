function B = steady_blocks(P)
% The structural decomposition of a steady-state system from the pattern P
% of its Jacobian (equations x unknowns): a maximum matching of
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
% P must be structurally nonsingular (steady_reduction makes it so).
[n_rows, n_u] = size(P);
[p, q, r, s] = dmperm(P);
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
