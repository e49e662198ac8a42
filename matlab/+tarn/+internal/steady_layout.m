function Z = steady_layout(M, p, calibrated)
% The steady-state system of the model M at the parameters p (of
% parameter_values, with the calibrated parameters `calibrated`): its
% unknowns, its equations and what evaluating them needs.
%   Z.names   the unknowns: the normalised unknowns of system_layout (every
%             variable but the objective multipliers, then their ratios),
%             then the calibrated parameters
%   Z.role    per unknown 'economic' (a control or another variable of the
%             model), 'multiplier', 'objective' (an objective value),
%             'ratio' (an objective multiplier's ratio) or 'calibrated'
%   Z.labels, Z.lines  per equation: the model's equations (M.equations),
%             then one target per calibrated parameter
%   Z.target  per equation: the calibrated parameter (index into
%             `calibrated`) whose target it is, 0 for the model's
%   Z.rows, Z.cols, Z.base  the equations and unknowns that are solved
%             (all; steady_reduction may leave some out) and the values of
%             those left out (the vectors of the solver hold Z.cols only)
% and for steady_system: the layout S, the parameter vector and the shocks'
% means (fixed unless a calibrated parameter changes them), the variable and
% time index of every input of the generated functions.
S = tarn.internal.system_layout(M);
Z.M = M;
Z.S = S;
Z.n = numel(S.names);
Z.n_cal = numel(calibrated);
Z.n_eq = numel(M.equations);
Z.names = [S.names; {calibrated.name}'];
roles = {M.variables.role};
plain = ~strcmp(roles, 'objective_multiplier');
role = roles(plain)';
role(strcmp(role, 'control') | strcmp(role, 'other')) = {'economic'};
Z.role = [role; repmat({'ratio'}, sum(~plain), 1); repmat({'calibrated'}, Z.n_cal, 1)];
Z.introduced = ~strcmp(Z.role, 'economic') & ~strcmp(Z.role, 'calibrated');
Z.rows = (1:Z.n_eq + Z.n_cal)';
Z.cols = (1:numel(Z.names))';
Z.base = zeros(numel(Z.names), 1);
targets = arrayfun(@(c) sprintf('target of %s: %s', c.name, c.target), calibrated, 'UniformOutput', false);
Z.labels = [{M.equations.label}'; targets(:)];
Z.lines = [[M.equations.line]'; reshape([calibrated.line], [], 1)];
Z.target = [zeros(Z.n_eq, 1); (1:Z.n_cal)'];
Z.calibrated = calibrated;
Z.params = p;
Z.data_params = tarn.internal.param_vector(M, p, 'tarn.steady');
Z.data_shocks = tarn.internal.shock_means(M, Z.data_params);
% For the targets: the unknown of every entry of M.variables (0 for the
% objective multipliers, whose steady-state value is no number).
Z.variable_unknown = S.position;
Z.variable_unknown(~plain) = 0;
end
