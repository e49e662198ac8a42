function check_rbc_steady_state(dir)
% CHECK_RBC_STEADY_STATE  The RBC example's steady state, derived by hand:
% the residuals of rbc_FOC vanish there, and the host example examples/rbc_host.m
% finds it again from a guess 10% away (see rbc_steady_state_by_hand).
addpath(dir);
addpath(fullfile(fileparts(mfilename('fullpath')), '..', '..', 'examples'));
[ss, params] = rbc_steady_state_by_hand();
names = fieldnames(ss);
hand = struct();
for i = 1:numel(names)
  hand.(['v_' names{i}]) = ss.(names{i});
end

[p_INFO, v_INFO, s_INFO] = rbc_INFO();
data_params = cellfun(@(p) params.(p(3:end)), p_INFO)';
data_vars = zeros(numel(v_INFO), 1);
for j = 1:numel(v_INFO)
  if strcmp(v_INFO{j}{1}, 'v_lam_U')
    data_vars(j) = params.beta ^ v_INFO{j}{2};
  else
    data_vars(j) = hand.(v_INFO{j}{1});
  end
end
residuals = rbc_FOC(data_params, data_vars, zeros(numel(s_INFO), 1));
if max(abs(residuals)) > 1e-8
  error('rbc_FOC does not vanish at the hand-derived steady state: %s', mat2str(residuals', 4));
end

unknowns = setdiff(unique(cellfun(@(v) v{1}, v_INFO, 'UniformOutput', false)), {'v_lam_U'});
expected = cellfun(@(u) hand.(u), unknowns);
expected = expected(:);
guess = 1.1 * expected;
rbc_host;
if max(abs(x(:) - expected) ./ abs(expected)) > 1e-8
  error('rbc_host found %s, expected %s', mat2str(x', 10), mat2str(expected', 10));
end
fprintf('rbc: hand-derived steady state confirmed, host example finds it\n');
end
