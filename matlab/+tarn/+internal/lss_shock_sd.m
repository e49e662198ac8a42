function sd = lss_shock_sd(M, sol, k, caller)
% LSS_SHOCK_SD  The standard deviations of the shocks K (indices into
% sol.shocks); an error naming CALLER when one of them is not a normal shock
% or has an infinite, complex or negative standard deviation (which would
% give infinite, complex or turned-around responses).
% The error names the shock's distribution from the model M, or else from
% sol.distributions when the solution carries it (M may be []).
fn = caller(6:end);
sd = sol.sd(k);
if ~(isnumeric(sd) && isreal(sd))
  error(sprintf('tarn:%s:badSd', fn), '%s: the standard deviations sol.sd must be real numbers', caller);
end
infinite = k(isinf(sd(:)'));
if ~isempty(infinite)
  error(sprintf('tarn:%s:badSd', fn), '%s: shock ''%s'' has the infinite standard deviation %g', ...
        caller, sol.shocks{infinite(1)}, sol.sd(infinite(1)));
end
negative = k(sd(:)' < 0);
if ~isempty(negative)
  error(sprintf('tarn:%s:negativeSd', fn), '%s: shock ''%s'' has the negative standard deviation %g', ...
        caller, sol.shocks{negative(1)}, sol.sd(negative(1)));
end
bad = k(isnan(sd(:)'));
if ~isempty(bad)
  name = sol.shocks{bad(1)};
  error(sprintf('tarn:%s:notNormal', fn), ...
        '%s: shock ''%s'' has no standard deviation (distribution ''%s''; only a normal(mean, sd) shock has one)', ...
        caller, name, distribution(M, sol, bad(1)));
end
end

function d = distribution(M, sol, k)
d = 'not normal';
if isstruct(M) && isfield(M, 'shocks')
  j = find(strcmp({M.shocks.name}, sol.shocks{k}), 1);
  if ~isempty(j)
    d = M.shocks(j).distribution;
  end
elseif isfield(sol, 'distributions') && numel(sol.distributions) == numel(sol.shocks)
  d = sol.distributions{k};
end
end
