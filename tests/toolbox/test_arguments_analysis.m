function test_arguments_analysis(work_dir)
% TEST_ARGUMENTS_ANALYSIS  Hostile image names for tarn.plot_irf, none of
% which may run a command, and a table of bad arguments per analysis
% function, each refused with its tarn:<function>:<what> identifier and a
% message naming the argument.
hostile_file_names(work_dir);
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
expect(isempty(get(0, 'children')), true, 'no figure left open after a refused name');
end

function yes = is_png(file)
f = fopen(file, 'r');
yes = f >= 0;
if yes
  yes = isequal(fread(f, 8, 'uint8')', [137 80 78 71 13 10 26 10]);
  fclose(f);
end
end
