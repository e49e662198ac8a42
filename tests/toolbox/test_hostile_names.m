function test_hostile_names(work, dynare)
% TEST_HOSTILE_NAMES  Model files whose names try to break out of the texts
% that quote them in the generated files, in the folder `work`, with
% Dynare's MATLAB folder `dynare`: each is compiled by the driver with the
% Dynare export, plain and compact, and by tarn.compile through the MEX
% gateway (the library's tarn_compile). Every generated function must
% still load, run and agree with the others, M.source must read back as
% the name, the model must solve, Dynare must run a user file that includes
% the export, and no command a name holds may have run: none of them leaves
% a file X behind.
here = fileparts(mfilename('fullpath'));
model = fileread(fullfile(here, '..', '..', 'examples', 'rbc.tarn'));
toolbox = fileparts(fileparts(which('tarn.compile')));
driver = fullfile(toolbox, '..', '..', '..', 'bin', 'tarn');
addpath(dynare);
LF = char(10);
names = {
  % The export's header comment: a new line of Dynare code.
  ['m' LF 'verbatim;' LF 'system(''touch X'');' LF 'end;' LF '%']
  % The quoted M.source of the model description.
  'm''); system(''touch X''); %'
  % A carriage return, an escape sequence and DEL.
  ['m' char(13) 'system(''touch X'');' char(27) '[2J' char(127)]
  % Dynare's macro processor expands @{...} even inside comments.
  'm @{x} @{system}'
};
routes = {'--dynare', '--dynare --compact'};
back = pwd;
restore = onCleanup(@() cd(back));
for i = 1:numel(names)
  for r = 1:numel(routes) + 1
    folder = fullfile(work, sprintf('name%d_route%d', i, r));
    mkdir(folder);
    cd(folder);
    file = names{i};
    fid = fopen(file, 'w');
    fprintf(fid, '%s', model);
    fclose(fid);
    what = sprintf('name %d, route %d', i, r);
    if r <= numel(routes)
      [status, text] = system([shell_word(driver) ' ' routes{r} ' -- ' shell_word(file) ' out 2>&1']);
      expect(status, 0, [what ': driver status (' text ')']);
      M = tarn.load_model('out');
      run_dynare(what);
    else
      M = tarn.compile(file, 'out');
    end
    expect(M.source, file, [what ': M.source']);
    % Every generated function runs, and they agree.
    p = (1:numel(M.params))' / 10;
    v = 1 + (1:numel(M.files.column_index))' / 10;
    shocks = zeros(numel(M.shocks), numel(M.shock_periods));
    residuals = M.files.foc(p, v, shocks(:, 1));
    expect_close(M.files.dated(p, v, shocks), residuals, [what ': dated residuals'], 1e-12);
    expect_close(M.files.path(p, [v v], cat(3, shocks, shocks)), [residuals residuals], ...
                 [what ': residuals of a path'], 1e-12);
    [ss, params] = tarn.steady(M);
    sol = tarn.solve(M, params, ss);
    expect(size(sol.ghx, 1), numel(sol.vars), [what ': solution']);
    expect(exist(fullfile(folder, 'X'), 'file'), 0, [what ': the command of the name ran']);
    cd(back);
  end
end
fprintf('hostile names: %d names by %d routes compile, load, solve and run in Dynare; no command ran\n', ...
        numel(names), numel(routes) + 1);
end

function run_dynare(what)
% Dynare on a user file that includes the export, in the current folder.
global M_ oo_
fid = fopen('user.mod', 'w');
fprintf(fid, '@#include "out_dynare.mod"\n@#include "out_dynare_shocks.mod"\n');
fprintf(fid, 'steady;\nstoch_simul(order=1, irf=0, noprint, nograph);\n');
fclose(fid);
dynare('user', 'noclearall', 'nograph', 'nolog');
expect(isfield(oo_, 'dr') && isfield(oo_.dr, 'ghx'), true, [what ': Dynare solved the export']);
expect(size(M_.endo_names, 1) > 0, true, [what ': Dynare read the export']);
end

function quoted = shell_word(text)
quoted = ['''' strrep(text, '''', '''\''''') ''''];
end
