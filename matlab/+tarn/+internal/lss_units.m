function [scale, unit, in_levels] = lss_units(sol, units, caller)
% LSS_UNITS  How deviations from the steady state are reported in UNITS:
% 'level' (as they are), 'percent' (100*deviation/steady state) or 'log'
% (deviation/steady state, the deviation of the logarithm at first order).
% scale(i) multiplies variable i's deviation and unit{i} names its unit. A
% variable whose steady state is not positive (zero means at most 1e-8 in
% absolute value) has no percent or log deviation: it stays in levels,
% unit{i} is 'level' and in_levels(i) is true.
tarn.internal.check_value(units, caller, 'the option ''units''', {'level', 'percent', 'log'}, 'id', 'badUnits');
ss = sol.ss(:);
n = numel(ss);
scale = ones(n, 1);
unit = repmat({'level'}, n, 1);
in_levels = false(n, 1);
if strcmp(units, 'level')
  return;
end
positive = ss > 1e-8;
factor = 1;
if strcmp(units, 'percent')
  factor = 100;
end
scale(positive) = factor ./ ss(positive);
unit(positive) = {units};
in_levels = ~positive;
end
