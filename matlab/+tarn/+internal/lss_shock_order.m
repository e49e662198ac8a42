function order = lss_shock_order(M, sol)
% LSS_SHOCK_ORDER  The shocks of sol in their order of declaration in the
% model file (indices into sol.shocks), the order in which correlated
% shocks are orthogonalised: by the line of each declaration, from the
% model M (M.shocks(k).line; M may be []) or else from sol.shock_lines when
% the solution carries them; shocks of one line keep the order of
% sol.shocks, and so do all without either.
lines = [];
if isstruct(M) && isfield(M, 'shocks') && isfield(M.shocks, 'line')
  [found, where] = ismember(sol.shocks(:), {M.shocks.name});
  if all(found)
    lines = [M.shocks(where).line];
  end
elseif isfield(sol, 'shock_lines') && numel(sol.shock_lines) == numel(sol.shocks)
  lines = sol.shock_lines;
end
if isempty(lines)
  order = (1:numel(sol.shocks))';
else
  [~, order] = sort(lines(:));
end
end
