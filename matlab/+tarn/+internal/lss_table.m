function lss_table(title, headers, labels, values, label_width, value_width, precision)
% LSS_TABLE  Prints a table as Dynare prints its results: TITLE after two
% empty lines (none when empty), a header line (HEADERS{1} above the row
% labels, then one header per column), and one line per row: the label
% left-aligned in LABEL_WIDTH characters (at least its longest text + 2),
% then the values right-aligned with PRECISION decimals in columns at least
% VALUE_WIDTH wide (widened to the longest header or value + 2).
label_width = max([label_width; cellfun(@numel, [headers(1); labels(:)]) + 2]);
finite = values(isfinite(values));
if isempty(finite)
  digits = 4;
else
  digits = max(ceil(max(log10(abs(finite)))), 1) + precision + 1;
end
if any(values(:) < 0)
  digits = digits + 1;
end
value_width = max([value_width; cellfun(@numel, headers(2:end)) + 2; digits + 2]);
if ~isempty(title)
  fprintf('\n\n%s\n', title);
end
line = sprintf('%-*s', label_width, headers{1});
for j = 2:numel(headers)
  line = [line sprintf('%*s', value_width, headers{j})];
end
disp(line);
for i = 1:size(values, 1)
  disp([sprintf('%-*s', label_width, labels{i}) sprintf(sprintf('%%%d.%df', value_width, precision), values(i, :))]);
end
end
