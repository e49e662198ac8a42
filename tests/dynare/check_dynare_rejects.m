function check_dynare_rejects()
% CHECK_DYNARE_REJECTS  Dynare on the export of examples/rbc.tarn (compiled
% as rbc) and on copies of it in which one name is replaced by a name that
% the export refuses: the export with its own names (c, k, y, alpha, beta,
% eps) runs, and every copy fails, so the export's table of such names is
% right where it refuses them.
model = fileread('rbc_dynare.mod');
shocks = fileread('rbc_dynare_shocks.mod');
expect_run('ordinary', model, shocks, true);
% The name of the export, the name that replaces it.
renamings = {
  'alpha', 'disp'        % functions the driver calls after it sets the parameters
  'alpha', 'toc'
  'alpha', 'exist'
  'alpha', 'M_'          % Dynare's structures
  'alpha', 'oo_'
  'beta', 'options_'
  'alpha', 'exp'         % functions of Dynare's model language
  'y', 'normcdf'
  'eps', 'log'
  'y', 'var'             % words of its language
  'y', 'end'
  'y', 'steady_state'
  'eps', 'EXPECTATION'
  'y', 'nan'             % constants
  'k', 'Inf'
};
for i = 1:size(renamings, 1)
  pattern = ['(?<![A-Za-z0-9_])' renamings{i, 1} '(?![A-Za-z0-9_])'];
  expect_run(sprintf('%s_for_%s', renamings{i, 2}, renamings{i, 1}), regexprep(model, pattern, renamings{i, 2}), ...
             regexprep(shocks, pattern, renamings{i, 2}), false);
end
fprintf('dynare_rejects: Dynare runs the export and fails on each of %d names the export refuses\n', ...
        size(renamings, 1));
end

function expect_run(name, model, shocks, succeeds)
% Dynare on a user file that includes the model and shocks texts.
global oo_
file = ['rejects_' name];
write_text([file '_model.mod'], model);
write_text([file '_shocks.mod'], shocks);
write_text([file '.mod'], sprintf(['@#include "%s_model.mod"\n@#include "%s_shocks.mod"\n' ...
                                   'steady;\nstoch_simul(order=1, irf=5, nograph, noprint);\n'], file, file));
oo_ = struct();
try
  evalc('dynare(file, ''noclearall'', ''nograph'', ''nolog'')');
  ran = isfield(oo_, 'dr') && isfield(oo_.dr, 'ghx');
catch
  ran = false;
end
if ran ~= succeeds
  error('dynare_rejects: Dynare %s the export with %s', ifelse_text(ran, 'runs', 'fails on'), name);
end
end

function t = ifelse_text(condition, yes, no)
if condition
  t = yes;
else
  t = no;
end
end

function write_text(file, text)
fid = fopen(file, 'w');
fprintf(fid, '%s', text);
fclose(fid);
end
