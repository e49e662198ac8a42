function S = system_layout(M)
% The unknowns of the normalised system: every model variable except the
% objective multipliers, in M.variables order, then one ratio
% <mu>_ratio = mu(t)/mu(t-1) per objective multiplier.
%   S.names     the unknowns' names (sol.vars)
%   S.position  for every entry of M.variables its unknown (for an objective
%               multiplier: its ratio)
%   S.is_ratio  true for the ratios
%   S.scale     for every equation row the unknown of the multiplier that
%               scales it (0 when none)
roles = {M.variables.role};
is_mu = strcmp(roles, 'objective_multiplier');
plain = find(~is_mu);
mu = find(is_mu);
mu_names = {M.variables(mu).name};
S.names = [{M.variables(plain).name}'; strcat(mu_names(:), '_ratio')];
S.position = zeros(numel(M.variables), 1);
S.position(plain) = 1:numel(plain);
S.position(mu) = numel(plain) + (1:numel(mu));
S.is_ratio = [false(numel(plain), 1); true(numel(mu), 1)];
[scaled, s] = ismember({M.equations.scale}, mu_names);
S.scale = zeros(numel(M.equations), 1);
S.scale(scaled) = numel(plain) + s(scaled);
end
