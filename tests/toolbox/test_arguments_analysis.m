function test_arguments_analysis(work_dir)
% TEST_ARGUMENTS_ANALYSIS  Hostile image names for tarn.plot_irf, none of
% which may run a command, and a table of bad arguments per analysis
% function, each refused with its tarn:<function>:<what> identifier and a
% message naming the argument.
hostile_file_names(work_dir);
bad_arguments();
fprintf('arguments of the analysis functions: hostile names written safely, bad arguments refused\n');
end

% Every name is written as given; the commands the names hold would create
% the file 'ran' in work_dir.
function hostile_file_names(work_dir)
r.c = (1:10)' / 10;
marker = fullfile(work_dir, 'ran');
names = {
  'x$(touch ran).png'
  'a"; touch ran; echo "b.png'
  'q`touch ran`.png'
  's;touch ran;.png'
  'p|touch ran.png'
  'with space.png'
  sprintf('line\ntouch ran\n.png')
  'it''s.png'
  '-dsvg.png'
  '%s%d.png'
};
for j = 1:numel(names)
  file = fullfile(work_dir, names{j});
  tarn.plot_irf(r, {'c'}, file);
  expect(is_png(file), true, sprintf('image written as %s', names{j}));
  expect(exist(marker, 'file'), 0, sprintf('no command ran from %s', names{j}));
end
tarn.plot_irf(r, {'c'}, fullfile(work_dir, 'no_extension'));
expect(is_png(fullfile(work_dir, 'no_extension.png')), true, 'a name without an extension gets .png');
folder = fullfile(work_dir, 'folder.png');
mkdir(folder);
cases = {
  fullfile(work_dir, 'missing', 'x.png'),      'tarn:plot_irf:noFolder',    'missing'
  folder,                                      'tarn:plot_irf:cannotWrite', folder
  [fullfile(work_dir, 'a.png') char(0) 'b'],   'tarn:plot_irf:badFile',     'NUL'
  42,                                          'tarn:plot_irf:badFile',     'file'
  {'x.png'},                                   'tarn:plot_irf:badFile',     'file'
};
for j = 1:size(cases, 1)
  expect_error(@() tarn.plot_irf(r, {'c'}, cases{j, 1}), cases{j, 2}, cases{j, 3});
end
expect(exist(fullfile(work_dir, 'a.png'), 'file'), 0, 'nothing written before a NUL');
% Octave's own temporaries are where the image is drawn first: a temporary
% folder whose name a shell would run is refused.
hostile_tmp = fullfile(work_dir, 'tmp$(touch ran)');
mkdir(hostile_tmp);
old_tmp = getenv('TMPDIR');
setenv('TMPDIR', hostile_tmp);
restore = onCleanup(@() setenv('TMPDIR', old_tmp));
if ~isempty(strfind(tempdir, '$('))   % MATLAB may read TMPDIR only at start
  expect_error(@() tarn.plot_irf(r, {'c'}, fullfile(work_dir, 'x.png')), 'tarn:plot_irf:unsafeTempdir', 'TMPDIR');
  expect(exist(marker, 'file'), 0, 'no command ran from the temporary folder');
end
clear restore;
expect(isempty(get(0, 'children')), true, 'no figure left open after a refused name');
end

% Each row: a call, the identifier of its error and a text the message
% holds (the argument's name or what was given).
function bad_arguments()
[M, sol] = fixture();
other = M;
other.name = 'other';
complex_sd = sol;
complex_sd.sd = [0.01; 1i];
infinite_sd = sol;
infinite_sd.sd = [Inf; 0.01];
nan_ghx = sol;
nan_ghx.ghx(1) = NaN;
bad_index = sol;
bad_index.state_index = 3;
r = tarn.irf(sol, 'e', 5);
cases = {
  % tarn.irf: the solution, the model, the shock, T, the options
  @() tarn.irf(),                                   'tarn:irf:badSolution',     'no solution'
  @() tarn.irf(3, 'e', 10),                         'tarn:irf:badSolution',     'given 3'
  @() tarn.irf(M),                                  'tarn:irf:badSolution',     'tarn.solve'
  @() tarn.irf(nan_ghx, 'e'),                       'tarn:irf:badSolution',     'finite'
  @() tarn.irf(bad_index, 'e'),                     'tarn:irf:badSolution',     'state_index'
  @() tarn.irf(struct('name', 'hand'), sol, 'e'),   'tarn:irf:badModel',        'M must be a model'
  @() tarn.irf(struct('name', 3, 'shocks', struct('name', 'e')), sol, 'e'), 'tarn:irf:badModel', 'M must be a model'
  @() tarn.irf(other, sol, 'e'),                    'tarn:irf:otherModel',      'other'
  @() tarn.irf(sol),                                'tarn:irf:badShock',        'no shock'
  @() tarn.irf(sol, {'e'}),                         'tarn:irf:badShock',        'a 1x1 cell'
  @() tarn.irf(sol, 'nu'),                          'tarn:irf:unknownShock',    'nu'
  @() tarn.irf(sol, 'e', Inf),                      'tarn:irf:badLength',       'T, the number of periods'
  @() tarn.irf(sol, 'e', 3+2i),                     'tarn:irf:badLength',       '3+2i'
  @() tarn.irf(sol, 'e', 0),                        'tarn:irf:badLength',       'given 0'
  @() tarn.irf(sol, 'e', -1),                       'tarn:irf:badLength',       'given -1'
  @() tarn.irf(sol, 'e', 2.5),                      'tarn:irf:badLength',       'given 2.5'
  @() tarn.irf(sol, 'e', 'a'),                      'tarn:irf:badLength',       '''a'''
  @() tarn.irf(sol, 'e', [10 20]),                  'tarn:irf:badLength',       '1x2 double'
  @() tarn.irf(sol, 'e', 1e12),                     'tarn:irf:tooLong',         'T = 1000000000000 periods'
  @() tarn.irf(sol, 'e', 10, 'unit', 'percent'),    'tarn:irf:unknownOption',   'unit'
  @() tarn.irf(sol, 'e', 10, 'units'),              'tarn:irf:badOptions',      'name-value pairs'
  @() tarn.irf(sol, 'e', 10, 'units', 'percents'),  'tarn:irf:badUnits',        '''units'''
  @() tarn.irf(sol, 'e', 10, 'units', 1),           'tarn:irf:badUnits',        '''units'''
  @() tarn.irf(complex_sd, 'u'),                    'tarn:irf:badSd',           'real'
  @() tarn.irf(infinite_sd, 'e'),                   'tarn:irf:badSd',           'infinite'
  % tarn.moments
  @() tarn.moments(),                               'tarn:moments:badSolution', 'no solution'
  @() tarn.moments(M, 3),                           'tarn:moments:badSolution', 'given 3'
  @() tarn.moments(sol, 'tolerance', 1),            'tarn:moments:unknownOption', 'tolerance'
  @() tarn.moments(sol, 3, 4),                      'tarn:moments:unknownOption', 'in place of an option name'
  @() tarn.moments(sol, 'ar', 2.5),                 'tarn:moments:badAr',       '''ar'''
  @() tarn.moments(sol, 'ar', 1e9),                 'tarn:moments:tooLong',     '''ar'' = 1000000000'
  @() tarn.moments(sol, 'hp_filter', -1),           'tarn:moments:badHpFilter', '''hp_filter'''
  @() tarn.moments(sol, 'hp_filter', NaN),          'tarn:moments:badHpFilter', 'NaN'
  @() tarn.moments(sol, 'ar', 5, 'hp_ngrid', 4),    'tarn:moments:badHpNgrid',  'above 5'
  @() tarn.moments(sol, 'qz_criterium', 2),         'tarn:moments:badQzCriterium', '''qz_criterium'''
  @() tarn.moments(sol, 'units', 'logs'),           'tarn:moments:badUnits',    '''units'''
  @() tarn.moments(sol, 'vars', {1, 2}),            'tarn:moments:badVars',     '''vars'''
  @() tarn.moments(sol, 'vars', {}),                'tarn:moments:badVars',     '''vars'''
  @() tarn.moments(sol, 'vars', {'z', 'w'}),        'tarn:moments:unknownVariable', 'w'
  @() tarn.moments(infinite_sd),                    'tarn:moments:badSd',       'infinite'
  % tarn.variance_decomposition
  @() tarn.variance_decomposition(M, 'x'),          'tarn:variance_decomposition:badSolution', 'tarn.solve'
  @() tarn.variance_decomposition(sol, 'horizon', 4), 'tarn:variance_decomposition:unknownOption', 'horizon'
  @() tarn.variance_decomposition(sol, 'horizons', [1 2.5]), 'tarn:variance_decomposition:badHorizons', '2.5'
  @() tarn.variance_decomposition(sol, 'horizons', [1 Inf]), 'tarn:variance_decomposition:badHorizons', '''horizons'''
  @() tarn.variance_decomposition(sol, 'horizons', 'a'), 'tarn:variance_decomposition:badHorizons', '''horizons'''
  @() tarn.variance_decomposition(sol, 'horizons', 1e12), 'tarn:variance_decomposition:tooLong', 'horizons up to'
  @() tarn.variance_decomposition(sol, 'hp_ngrid', 0), 'tarn:variance_decomposition:badHpNgrid', '''hp_ngrid'''
  @() tarn.variance_decomposition(sol, 'vars', 'w'), 'tarn:variance_decomposition:unknownVariable', 'w'
  % tarn.simulate
  @() tarn.simulate(sol),                           'tarn:simulate:badLength',  'no number of periods'
  @() tarn.simulate(sol, Inf),                      'tarn:simulate:badLength',  'T, the number of periods'
  @() tarn.simulate(sol, 2.5),                      'tarn:simulate:badLength',  '2.5'
  @() tarn.simulate(sol, 1e12),                     'tarn:simulate:tooLong',    'T = 1000000000000'
  @() tarn.simulate(sol, 1e8),                      'tarn:simulate:tooLong',    'GB'
  @() tarn.simulate(sol, 10, -1),                   'tarn:simulate:badSeed',    'the seed'
  @() tarn.simulate(sol, 10, 2^32),                 'tarn:simulate:badSeed',    'at most 4294967295'
  @() tarn.simulate(sol, 10, 1.5),                  'tarn:simulate:badSeed',    'the seed'
  @() tarn.simulate(sol, 10, 1, 'initail', struct()), 'tarn:simulate:unknownOption', 'initail'
  @() tarn.simulate(sol, 10, 1, 'initial', 3),      'tarn:simulate:badInitial', 'given 3'
  @() tarn.simulate(sol, 10, 1, 'initial', struct('q', 1)), 'tarn:simulate:badInitial', 'q'
  @() tarn.simulate(sol, 10, 1, 'initial', struct('z', ones(2))), 'tarn:simulate:badInitial', 'a 2x2 double'
  @() tarn.simulate(sol, 10, 1, 'initial', struct('z', [])), 'tarn:simulate:badInitial', 'z'
  @() tarn.simulate(sol, 10, 1, 'initial', struct('z', NaN)), 'tarn:simulate:badInitial', 'NaN'
  @() tarn.simulate(sol, 10, 1, 'units', 'pct'),    'tarn:simulate:badUnits',   '''units'''
  % tarn.plot_irf
  @() tarn.plot_irf(3),                             'tarn:plot_irf:badResponses', 'given 3'
  @() tarn.plot_irf(struct('z', 'abc')),            'tarn:plot_irf:badResponses', 'responses r'
  @() tarn.plot_irf(r, struct('shock', 'e'), {'z'}), 'tarn:plot_irf:badInfo',   'info'
  @() tarn.plot_irf(r, {1, 2}),                     'tarn:plot_irf:badNames',   'names'
  @() tarn.plot_irf(r, 7),                          'tarn:plot_irf:badNames',   'given 7'
  @() tarn.plot_irf(r, {'z', 'w'}),                 'tarn:plot_irf:unknownVariable', 'w'
  @() tarn.plot_irf(r, {'z'}, 'a.png', 'b'),        'tarn:plot_irf:tooManyArguments', 'at most'
};
for j = 1:size(cases, 1)
  expect_error(cases{j, 1}, cases{j, 2}, cases{j, 3});
end
% The same calls done right.
[r, info] = tarn.irf(M, sol, 'e', 12, 'units', 'percent');
expect(numel(r.z), 12, 'a good irf');
expect(info.units, 'percent', 'units of a good irf');
expect(numel(getfield(tarn.irf(sol, 'e', 'units', 'log'), 'z')), 40, 'irf with options and T by default');
m = tarn.moments(sol, 'ar', 2, 'hp_filter', 1600, 'vars', 'z');
expect(size(m.autocorr), [1 2], 'good moments');
vd = tarn.variance_decomposition(M, sol, 'horizons', [1 4]);
expect(size(vd.conditional), [2 2 2], 'a good decomposition');
s = tarn.simulate(sol, 20, 3, 'initial', struct('z', [1; 1.1]));
expect(numel(s.y), 20, 'a good simulation');
expect(isequal(tarn.simulate(sol, 20, uint32(3)), tarn.simulate(sol, 20, 3)), true, 'an integer seed of another class');
end

% z(t) = 0.9*z(t-1) + e(t) + u(t), y = 2*z, around a steady state of 1 and 2.
function [M, sol] = fixture()
sol = struct('vars', {{'z'; 'y'}}, 'ss', [1; 2], 'state_index', 1, 'state_lag', 1, 'ghx', [0.9; 1.8], ...
             'ghu', [1 1; 2 2], 'shocks', {{'e'; 'u'}}, 'sd', [0.01; 0.02], 'model', 'hand');
M = struct('name', 'hand', 'shocks', struct('name', {'e'; 'u'}, 'distribution', 'normal', 'line', {1; 2}));
end

function yes = is_png(file)
f = fopen(file, 'r');
yes = f >= 0;
if yes
  yes = isequal(fread(f, 8, 'uint8')', [137 80 78 71 13 10 26 10]);
  fclose(f);
end
end
