function sd = lss_shock_sd(M, sol, k, caller)
% LSS_SHOCK_SD  The standard deviations of the shocks K (indices into
% sol.shocks); an error naming CALLER when one of them is not a normal shock
% or has a negative standard deviation (which would turn responses around).
sd = sol.sd(k);
negative = k(sd(:)' < 0);
if ~isempty(negative)
  error('tarn:analysis:negativeSd', '%s: shock ''%s'' has the negative standard deviation %g', ...
        caller, sol.shocks{negative(1)}, sol.sd(negative(1)));
end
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
