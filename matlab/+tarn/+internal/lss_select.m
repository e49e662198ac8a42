function selected = lss_select(sol, names, caller)
% LSS_SELECT  The indices into sol.vars of the variables NAMES (a cell array
% of names or one name), in the order given; an unknown name is an error.
if ischar(names)
  names = {names};
end
if ~iscellstr(names) || isempty(names)
  error('tarn:analysis:badVariables', '%s: the variables must be a non-empty cell array of names', caller);
end
[found, selected] = ismember(names(:), sol.vars);
if ~all(found)
  error('tarn:analysis:unknownVariable', '%s: %s is not a variable of the solution', ...
        caller, strjoin(names(~found)', ', '));
end
end
