function text = residual_report(M, F, count)
% The labels and values of the `count` largest residuals F, largest first.
[~, order] = sort(abs(F), 'descend');
order = order(1:min(count, numel(order)));
parts = cell(1, numel(order));
for i = 1:numel(order)
  parts{i} = sprintf('''%s'' %.3g', M.equations(order(i)).label, F(order(i)));
end
text = strjoin(parts, ', ');
end
