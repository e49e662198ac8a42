function test_compile(work, route)
% TEST_COMPILE  tarn.compile through the MEX gateway (route 'gateway') or the
% driver (route 'driver', the toolbox installed without the gateway), in the
% folder `work`: the generated functions are callable without their folder
% on the path, messages arrive as MATLAB warnings and errors with positions
% (a warning without a second "warning: "), and no name can change the
% driver's command.
here = fileparts(mfilename('fullpath'));
models = fullfile(here, 'models');
[~, gateway] = tarn.internal.installation();
has_gateway = exist(gateway, 'file') ~= 0;
expect(has_gateway, strcmp(route, 'gateway'), 'gateway installed');

% A folder whose name holds spaces, quotes and shell syntax.
out_dir = fullfile(work, 'it''s a $(dir) "x"; `y`');
if ~exist(out_dir, 'dir')
  mkdir(out_dir);
end
M = tarn.compile(fullfile(here, '..', '..', 'examples', 'rbc.tarn'), fullfile(out_dir, 'rbc'));
expect(M.name, 'rbc', 'model name');
expect(M.files.folder, out_dir, 'model folder');
expect(exist('rbc_FOC'), 0, 'generated functions off the path');
[~, shocks] = M.files.foc(ones(numel(M.params), 1), ones(numel(M.files.column_index), 1), 0);
expect(shocks, 0, 'generated function callable');

% The files are compact unless asked otherwise; plain, they are the
% library's files without the option, and both give the same values.
jac = fileread(fullfile(out_dir, 'rbc_JAC.m'));
expect(isempty(regexp(jac, '\nT1 = ', 'once')), false, 'compact files by default');
P = tarn.compile(fullfile(here, '..', '..', 'examples', 'rbc.tarn'), fullfile(out_dir, 'plain'), ...
                 struct('compact', false));
plain = fileread(fullfile(out_dir, 'plain_JAC.m'));
expect(isempty(regexp(plain, '\nT1 = ', 'once')), true, 'plain files on request');
point = {(1:numel(M.params))' / 10, 1 + (1:numel(M.files.column_index))' / 10, 0};
E = ones(M.files.n_E, 1);
expect_close(full(M.files.jac(point{:}, E)), full(P.files.jac(point{:}, E)), 'compact Jacobian', 1e-12);
expect_close(M.files.foc(point{:}), P.files.foc(point{:}), 'compact residuals', 1e-12);

% A model file named like an option, compiled from its own folder.
back = cd(work);
restore = onCleanup(@() cd(back));
copyfile(fullfile(models, 'warned.tarn'), fullfile(work, '-warned.tarn'));
lastwarn('');
M = tarn.compile('-warned.tarn', 'warned');
[message, id] = lastwarn();
expect(id, 'tarn:compile:model', 'warning identifier');
expect(isempty(strfind(message, '-warned.tarn:5:17: time subscript of variable c is ignored')), false, ...
       ['warning text: ' message]);
expect(M.name, 'warned', 'warned model');

% A finding of the model checks says "warning: " once, as MATLAB does.
fid = fopen(fullfile(work, 'unused.tarn'), 'w');
fprintf(fid, '%s\n', 'class {p}', '{', '  controls { c[], x[]; };', ...
        '  Objective { U[] = log(c[]) + beta*E[](U[1]) : lam_U[]; U[]; };', '  constraints { c[] = a : lam[]; };', '};');
fclose(fid);
lastwarn('');
tarn.compile('unused.tarn', 'unused');
expect(lastwarn(), 'unused.tarn:3:19: control x of class p is declared but used nowhere', 'finding text');

% Errors with their positions; a command substitution in a name stays a name.
expect_error(@() tarn.compile(fullfile(models, 'broken.tarn'), 'broken'), 'tarn:compile:failed', ...
             'broken.tarn:5:27: unexpected token: :');
expect_error(@() tarn.compile('$(touch injected).tarn', 'x'), 'tarn:compile:failed', ...
             '$(touch injected).tarn');
expect(exist(fullfile(work, 'injected'), 'file'), 0, 'no command ran');
expect_error(@() tarn.compile('unused.tarn', fullfile('no folder', 'unused')), 'tarn:compile:noFolder', ...
             'the folder no folder of the output');
expect(exist(fullfile(work, 'broken_MODEL.m'), 'file'), 0, 'nothing written on errors');
check_compile_names(work, route);
fprintf('test_compile (%s): all checks passed\n', route);
end
