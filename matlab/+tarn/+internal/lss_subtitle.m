function text = lss_subtitle(hp_filter, units)
% LSS_SUBTITLE  What a table's title adds about the filter and the units:
% ' (HP filter, lambda = 1600)' as Dynare writes it, the units after it.
parts = {};
if hp_filter > 0
  parts{end + 1} = sprintf('HP filter, lambda = %s', num2str(hp_filter));
end
if strcmp(units, 'percent')
  parts{end + 1} = 'in percent of the steady state';
elseif strcmp(units, 'log')
  parts{end + 1} = 'in logarithms';
end
if isempty(parts)
  text = '';
else
  text = [' (' strjoin(parts, '; ') ')'];
end
end
