function m = group_max(groups, values, count)
% The largest of `values` by group, for g = 1..count (-Inf for an empty
% group; NaNs are passed over, as max does). Sorted ascending, the last
% value assigned to each group is its largest.
m = -Inf(count, 1);
values = double(values(:));
known = ~isnan(values);
[sorted, order] = sort(values(known));
g = groups(known);
m(g(order)) = sorted;
end
