function selected = lss_select(sol, names, caller)
% LSS_SELECT  The indices into sol.vars of the variables NAMES (a cell array
% of names or one name), in the order given; an unknown name is an error.
fn = caller(6:end);
if ischar(names) && size(names, 1) == 1
  names = {names};
end
if ~iscellstr(names) || isempty(names)
  error(sprintf('tarn:%s:badVars', fn), '%s: the option ''vars'' must be a non-empty cell array of names; given %s', ...
        caller, tarn.internal.describe_value(names));
end
[found, selected] = ismember(names(:), sol.vars);
if ~all(found)
  error(sprintf('tarn:%s:unknownVariable', fn), '%s: %s is not a variable of the solution', ...
        caller, strjoin(names(~found)', ', '));
end
end
