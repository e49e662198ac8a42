function s = group_sum(groups, values, count)
% The sums of `values` by group: s(g) adds every values(i) with
% groups(i) = g, for g = 1..count (0 for an empty group; NaN where a NaN is
% added). What accumarray does, at a fraction of its cost.
s = full(sparse(groups(:), 1, double(values(:)), count, 1));
end
