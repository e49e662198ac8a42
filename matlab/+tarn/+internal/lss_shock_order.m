function order = lss_shock_order(M, sol)
% LSS_SHOCK_ORDER  The shocks of sol in their order of declaration in the
% model file (indices into sol.shocks), the order in which correlated
% shocks are orthogonalised: from the model M (M.shocks(k).declared, the
% place of each declaration, or else M.shocks(k).line; M may be []) or else
% from sol.shock_lines when the solution carries them; shocks of one line
% then keep the order of sol.shocks, and so do all without either.
keys = [];
if isstruct(M) && isfield(M, 'shocks') && isfield(M.shocks, 'line')
  [found, where] = ismember(sol.shocks(:), {M.shocks.name});
  if all(found) && isfield(M.shocks, 'declared')
    keys = [M.shocks(where).declared];
  elseif all(found)
    keys = [M.shocks(where).line];
  end
elseif isfield(sol, 'shock_lines') && numel(sol.shock_lines) == numel(sol.shocks)
  keys = sol.shock_lines;
end
if isempty(keys)
  order = (1:numel(sol.shocks))';
else
  [~, order] = sort(keys(:));
end
end
