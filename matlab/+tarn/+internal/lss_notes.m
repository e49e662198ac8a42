function lss_notes(vars, in_levels, stationary)
% LSS_NOTES  Prints under a table which of the variables VARS are reported
% in levels because their steady state is not positive, and which are not
% stationary.
if any(in_levels)
  fprintf('in levels (the steady state is not positive): %s\n', strjoin(vars(in_levels)', ', '));
end
if any(~stationary)
  fprintf('not stationary (they move with a unit root): %s\n', strjoin(vars(~stationary)', ', '));
end
end
