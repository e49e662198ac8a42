function options = lss_moment_options(options, orders, caller)
% LSS_MOMENT_OPTIONS  The options of CALLER that tarn.moments and
% tarn.variance_decomposition share, checked: 'hp_filter' (a smoothing of 0
% or more, 0 for none), 'hp_ngrid' (more frequencies than the ORDERS of
% autocorrelation asked for) and 'qz_criterium' (roots of modulus c or more
% are explosive, those above 2 - c unit roots, so c lies in (0, 2)).
options.hp_filter = tarn.internal.check_value(options.hp_filter, caller, 'the option ''hp_filter''', ...
    'nonnegative_scalar', 'id', 'badHpFilter');
options.hp_ngrid = tarn.internal.check_value(options.hp_ngrid, caller, 'the option ''hp_ngrid''', ...
    'positive_integer', 'above', orders, 'id', 'badHpNgrid');
options.qz_criterium = tarn.internal.check_value(options.qz_criterium, caller, 'the option ''qz_criterium''', ...
    'real_scalar', 'above', 0, 'below', 2, 'id', 'badQzCriterium');
end
