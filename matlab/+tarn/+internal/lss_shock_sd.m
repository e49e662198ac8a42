function sd = lss_shock_sd(M, sol, k, caller)
% LSS_SHOCK_SD  The standard deviations of the shocks K (indices into
% sol.shocks); an error naming CALLER when one of them is not a normal shock.
sd = sol.sd(k);
bad = k(isnan(sd(:)'));
if ~isempty(bad)
  name = sol.shocks{bad(1)};
  distribution = 'not normal';
  if isfield(M, 'shocks')
    j = find(strcmp({M.shocks.name}, name), 1);
    if ~isempty(j)
      distribution = M.shocks(j).distribution;
    end
  end
  error('tarn:analysis:notNormal', ...
        '%s: shock ''%s'' has no standard deviation (distribution ''%s''; only a normal(mean, sd) shock has one)', ...
        caller, name, distribution);
end
end
