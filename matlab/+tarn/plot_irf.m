function h = plot_irf(r, names, file)
% TARN.PLOT_IRF  Plots impulse responses, one panel per variable.
%   tarn.plot_irf(r, names) plots the responses r (of tarn.irf) of the
%   variables named in the cell array names (default: all of them), each in
%   a titled panel with a zero line, in a new figure.
%   tarn.plot_irf(r, names, file) draws the figure invisibly and saves it as
%   a PNG image in file; this works without a display.
%   h = tarn.plot_irf(...) returns the figure (with file: after saving it).
if nargin < 2 || isempty(names)
  names = fieldnames(r);
elseif ischar(names)
  names = {names};
end
if isempty(names)
  error('tarn:plot_irf:nothing', 'tarn.plot_irf: no variable to plot');
end
unknown = names(~isfield(r, names));
if ~isempty(unknown)
  error('tarn:plot_irf:unknownVariable', 'tarn.plot_irf: no response of %s', strjoin(unknown(:)', ', '));
end
saving = nargin >= 3 && ~isempty(file);
if saving
  folder = fileparts(file);
  if ~isempty(folder) && ~exist(folder, 'dir')
    error('tarn:plot_irf:noFolder', 'tarn.plot_irf: folder ''%s'' does not exist', folder);
  end
  % Octave's gnuplot toolkit, the one that draws without a display, warns
  % that it is discouraged; drawing into a file it serves well.
  warnings = warning('off', 'Octave:gnuplot-graphics');
  restore = onCleanup(@() warning(warnings));
  h = figure('visible', 'off');
else
  h = figure();
end

n = numel(names);
panel_rows = floor(sqrt(n));
panel_cols = ceil(n / panel_rows);
for j = 1:n
  response = r.(names{j});
  periods = 1:numel(response);
  subplot(panel_rows, panel_cols, j);
  plot(periods, response, 'b-', 'LineWidth', 1.5);
  hold on;
  plot([periods(1), periods(end)], [0 0], 'k:');
  hold off;
  title(names{j}, 'Interpreter', 'none');
  if numel(periods) > 1
    xlim([periods(1), periods(end)]);
  end
end

if saving
  print(h, file, '-dpng');
  if nargout == 0
    close(h);
  end
end
end
