function h = plot_irf(r, varargin)
% TARN.PLOT_IRF  Plots impulse responses, one panel per variable.
%   tarn.plot_irf(r, info, names) plots the responses r of tarn.irf, with
%   info its second output, of the variables named in the cell array names
%   (default: all of them): one titled panel per variable with a zero line,
%   the unit on the vertical axis (a variable kept in levels is marked so
%   in its title) and the shock in the figure's title. Up to 16 panels
%   (4-by-4) are laid out so that titles and tick labels do not collide.
%   tarn.plot_irf(r, info, names, file) draws the figure invisibly and saves
%   it as a PNG image in file (named exactly so, '.png' added when it has no
%   extension; no shell sees the name); this works without a display.
%   tarn.plot_irf(r, names) and tarn.plot_irf(r, names, file), without info,
%   label the axes only as deviations.
%   h = tarn.plot_irf(...) returns the figure (with file: after saving it).
%
%   Example:  [r, info] = tarn.irf(sol, 'eps', 40, 'units', 'percent');
%             tarn.plot_irf(r, info, {'y', 'c', 'k', 'n'}, 'irf.png');
%
%   See also tarn.irf.
[info, names, file] = plot_arguments(r, varargin);
saving = ~isempty(file);
n = numel(names);
rows = floor(sqrt(n));
cols = ceil(n / rows);
% Each panel gets a fixed size, so that labels keep their room however
% many panels there are.
panel = [3.0, 2.2];   % inches
size_in = [cols * panel(1), rows * panel(2) + 0.5];
if saving
  % Octave's gnuplot toolkit, the one that draws without a display, warns
  % that it is discouraged; drawing into a file it serves well.
  warnings = warning('off', 'Octave:gnuplot-graphics');
  restore = onCleanup(@() warning(warnings));
  h = figure('visible', 'off');
else
  h = figure();
end
set(h, 'Units', 'inches', 'Position', [1, 1, size_in], 'PaperUnits', 'inches', ...
    'PaperSize', size_in, 'PaperPosition', [0, 0, size_in], 'Color', 'w');

font = 9;
% Panel geometry in normalised figure units: room on the left for the tick
% labels and the unit, below for the ticks (and the period label in the
% bottom row), above for the panel title, and a band on top for the title.
top_band = 0.5 / size_in(2);
left = 0.9 / size_in(1);
right = 0.15 / size_in(1);
bottom = 0.45 / size_in(2);
above = 0.3 / size_in(2);
width = 1 / cols - left - right;
height = (1 - top_band) / rows - bottom - above;
for j = 1:n
  row = ceil(j / cols);
  col = j - (row - 1) * cols;
  x0 = (col - 1) / cols + left;
  y0 = 1 - top_band - row / rows * (1 - top_band) + bottom;
  axes('Position', [x0, y0, width, height], 'FontSize', font);
  response = r.(names{j});
  periods = 1:numel(response);
  plot(periods, response, 'b-', 'LineWidth', 1.5);
  hold on;
  plot([periods(1), periods(end)], [0 0], 'k:');
  hold off;
  if numel(periods) > 1
    xlim([periods(1), periods(end)]);
  end
  [unit, marked] = unit_of(info, names{j});
  label = names{j};
  if marked
    label = [label ' (in levels)'];
  end
  title(label, 'Interpreter', 'none', 'FontSize', font + 1);
  ylabel(unit, 'FontSize', font);
  if row == rows || j + cols > n
    xlabel('period', 'FontSize', font);
  end
  set(gca, 'FontSize', font);
end
axes('Position', [0, 1 - top_band, 1, top_band], 'Visible', 'off');
text(0.5, 0.5, figure_title(info), 'HorizontalAlignment', 'center', 'VerticalAlignment', 'middle', ...
     'Interpreter', 'none', 'FontSize', font + 3, 'FontWeight', 'bold');

if saving
  try
    save_png(h, file);
  catch err
    close(h);
    rethrow(err);
  end
  if nargout == 0
    close(h);
  end
end
end

function [info, names, file] = plot_arguments(r, args)
% The arguments after the responses r: (info, names, file), info optional.
if ~(isstruct(r) && isscalar(r) && all(structfun(@(x) isnumeric(x) && isreal(x) && isvector(x), r)))
  error('tarn:plot_irf:badResponses', ['tarn.plot_irf: the responses r must be the struct of tarn.irf ' ...
        '(one real vector per variable); given %s'], tarn.internal.describe_value(r));
end
info = [];
if ~isempty(args) && isstruct(args{1})
  info = args{1};
  args = args(2:end);
  if ~(isscalar(info) && all(isfield(info, {'shock', 'vars', 'unit', 'in_levels'})))
    error('tarn:plot_irf:badInfo', 'tarn.plot_irf: info must be the second output of tarn.irf');
  end
end
if numel(args) > 2
  error('tarn:plot_irf:tooManyArguments', 'tarn.plot_irf: at most the arguments (r, info, names, file); %d given', ...
        numel(args) + 1 + ~isempty(info));
end
names = {};
if ~isempty(args)
  names = args{1};
end
if ischar(names) && size(names, 1) == 1
  names = {names};
elseif isempty(names)
  names = fieldnames(r);
elseif ~iscellstr(names)
  error('tarn:plot_irf:badNames', 'tarn.plot_irf: names must be a cell array of variable names; given %s', ...
        tarn.internal.describe_value(names));
end
if isempty(names)
  error('tarn:plot_irf:nothing', 'tarn.plot_irf: no variable to plot');
end
unknown = names(~isfield(r, names));
if ~isempty(unknown)
  error('tarn:plot_irf:unknownVariable', 'tarn.plot_irf: no response of %s', strjoin(unknown(:)', ', '));
end
file = '';
if numel(args) >= 2 && ~(isempty(args{2}) && (ischar(args{2}) || isnumeric(args{2})))
  file = tarn.internal.check_value(args{2}, 'plot_irf', 'file', 'char');
  if any(file == 0)
    error('tarn:plot_irf:badFile', 'tarn.plot_irf: the file name holds a NUL character');
  end
  if isempty(regexp(file, '\.[^./\\]*$', 'once'))
    file = [file '.png'];   % as print names a file without an extension
  end
  folder = fileparts(file);
  if ~isempty(folder) && ~exist(folder, 'dir')
    error('tarn:plot_irf:noFolder', 'tarn.plot_irf: the folder ''%s'' of the file does not exist', folder);
  end
end
end

function save_png(h, file)
% Octave's print hands the file name to a shell (and to gnuplot) inside
% double quotes, where quotes, $(...) and backquotes stay live. The image
% is drawn under a temporary name of the toolbox's own making instead, and
% its bytes are copied into the file given with fopen and fwrite, which no
% shell sees (Octave's movefile and copyfile run mv and cp through one).
temporary = [tempname() '.png'];
safe = ['A':'Z', 'a':'z', '0':'9', '_.+-/'];
if ispc
  safe = [safe, '\: '];
end
if ~all(ismember(temporary, safe))
  error('tarn:plot_irf:unsafeTempdir', ['tarn.plot_irf: the temporary folder %s holds characters that a ' ...
        'shell treats specially; point TMPDIR (TMP on Windows) at a plain folder'], tempdir);
end
remove = onCleanup(@() delete_if_present(temporary));
print(h, temporary, '-dpng', '-r100');
source = fopen(temporary, 'r');
if source < 0
  error('tarn:plot_irf:notDrawn', 'tarn.plot_irf: the figure could not be drawn into %s', temporary);
end
bytes = fread(source, Inf, '*uint8');
fclose(source);
[target, reason] = fopen(file, 'w');
if target < 0
  error('tarn:plot_irf:cannotWrite', 'tarn.plot_irf: cannot write the file ''%s'': %s', file, reason);
end
written = fwrite(target, bytes, 'uint8');
if fclose(target) ~= 0 || written ~= numel(bytes)
  error('tarn:plot_irf:cannotWrite', 'tarn.plot_irf: the file ''%s'' could not be written in full', file);
end
end

function delete_if_present(file)
if exist(file, 'file')
  delete(file);
end
end

function [unit, marked] = unit_of(info, name)
% The axis label of a variable's panel, and whether it stayed in levels
% although other units were asked for.
unit = 'deviation';
marked = false;
if isempty(info)
  return;
end
k = find(strcmp(info.vars, name), 1);
if isempty(k)
  return;
end
marked = info.in_levels(k);
switch info.unit{k}
  case 'percent'
    unit = '% deviation';
  case 'log'
    unit = 'log deviation';
  otherwise
    unit = 'level deviation';
end
end

function text = figure_title(info)
if isempty(info)
  text = 'Impulse responses';
  return;
end
text = sprintf('Responses to a one-standard-deviation shock %s', info.shock);
if isfield(info, 'units') && strcmp(info.units, 'percent')
  text = [text ', in percent of the steady state'];
elseif isfield(info, 'units') && strcmp(info.units, 'log')
  text = [text ', in deviations of the logarithm'];
end
end
