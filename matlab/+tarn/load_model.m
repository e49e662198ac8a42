function M = load_model(out)
% TARN.LOAD_MODEL  The model description of a compiled model.
%   M = tarn.load_model(out) reads the files <out>_MODEL.m, <out>_INFO.m,
%   <out>_FOC.m and <out>_JAC.m written by the compiler (out as given to
%   tarn.compile or to the driver, with or without a folder). M holds the
%   fields of <out>_MODEL.m and a field M.files with what the other toolbox
%   functions need: the folder, handles foc and jac to the generated
%   functions (callable without that folder on the path; params, calib,
%   dated and path are [] when the compiler wrote no such file), and for every
%   column of the Jacobian its variable (index into M.variables) and time
%   index. An out that is not a non-empty char array, or whose name part is
%   not a MATLAB name, is refused (tarn:load_model:badName).
%
%   Example:  M = tarn.load_model('out/rbc');
if nargin < 1
  error('tarn:load_model:badName', 'tarn.load_model: no output name given: M = tarn.load_model(out)');
end
if ~(ischar(out) && size(out, 1) == 1 && ~isempty(out))
  error('tarn:load_model:badName', 'tarn.load_model: the output name out must be a non-empty char array; given %s', ...
        tarn.internal.describe_value(out));
end
[folder, name, ext] = fileparts(out);
name = [name ext];
% The name becomes the names of functions that are called: only a MATLAB
% name may, so that no other text is ever evaluated.
if ~isvarname([name '_MODEL'])
  error('tarn:load_model:badName', ['tarn.load_model: the output name %s is not a MATLAB name (letters, ' ...
        'digits and underscores, beginning with a letter)'], name);
end
folder = absolute_folder(folder);
kinds = {'MODEL', 'INFO', 'FOC', 'JAC'};
for i = 1:numel(kinds)
  file = fullfile(folder, [name '_' kinds{i} '.m']);
  if ~exist(file, 'file')
    error('tarn:load_model:missingFile', 'tarn.load_model: %s not found (compile the model first)', file);
  end
end
% Further generated functions, present when the compiler writes them: the
% derived parameters, the calibration targets, the equations with their
% shocks dated by period and the same for many periods at once.
optional = {'PARAMS', 'CALIB', 'DATED', 'PATH'};
present = cellfun(@(k) exist(fullfile(folder, [name '_' k '.m']), 'file') ~= 0, optional);
handles = generated_handles(folder, name, [kinds, optional(present)]);
M = handles{1}();
if ~isfield(M, 'format') || M.format ~= 1
  error('tarn:load_model:format', 'tarn.load_model: %s_MODEL.m has an unknown format', fullfile(folder, name));
end
tarn.internal.check_set(M, folder, name, [kinds(2:end), optional(present)], out);
[p_INFO, v_INFO, s_INFO, E_INFO] = handles{2}();
check_consistent(M, p_INFO, s_INFO, fullfile(folder, name));

% Every column of the Jacobian names its variable and time index.
column_names = cellfun(@(entry) entry{1}(3:end), v_INFO(:), 'UniformOutput', false);
column_index = reshape(cellfun(@(entry) entry{2}, v_INFO), [], 1);
[found, column_variable] = ismember(column_names, {M.variables.name});
if ~all(found)
  error('tarn:load_model:inconsistent', 'tarn.load_model: %s_INFO.m names the variable %s, which %s_MODEL.m does not describe', ...
        fullfile(folder, name), column_names{find(~found, 1)}, name);
end
M.files = struct('folder', folder, 'foc', handles{3}, 'jac', handles{4}, ...
                 'column_variable', column_variable, 'column_index', column_index, ...
                 'n_E', numel(E_INFO), 'params', [], 'calib', [], 'dated', [], 'path', []);
loaded = optional(present);
for i = 1:numel(loaded)
  M.files.(lower(loaded{i})) = handles{numel(kinds) + i};
end
end

function folder = absolute_folder(folder)
% The folder of the files as an absolute path, so that later changes of the
% working folder do not matter.
if isempty(folder)
  folder = pwd;
elseif ~(folder(1) == '/' || folder(1) == '\' || (numel(folder) > 1 && folder(2) == ':'))
  folder = fullfile(pwd, folder);
end
end

function handles = generated_handles(folder, name, kinds)
% Handles bound to the files in `folder`: created with `folder` as the
% working folder, which takes precedence over the path, and with any older
% parse of the same names dropped (a recompiled model has the same names).
% Creating a handle reads its file, which takes seconds for a large model:
% the file of many periods, which only perfect foresight calls, is read
% when it is first called instead.
back = cd(folder);
restore = onCleanup(@() cd(back));
handles = cell(1, numel(kinds));
for i = 1:numel(kinds)
  fname = [name '_' kinds{i}];
  clear(fname);
  if strcmp(kinds{i}, 'PATH')
    handles{i} = @(varargin) tarn.internal.call_in_folder(folder, fname, varargin{:});
  else
    handles{i} = str2func(fname);
  end
end
end

function check_consistent(M, p_INFO, s_INFO, base)
params = cellfun(@(p) p(3:end), p_INFO(:), 'UniformOutput', false);
shocks = cellfun(@(s) s(3:end), s_INFO(:), 'UniformOutput', false);
declared = {M.shocks.name};
if ~isequal(params, M.params(:)) || ~isequal(shocks, declared(:))
  error('tarn:load_model:inconsistent', ...
        'tarn.load_model: %s_MODEL.m and %s_INFO.m describe different models (compile the model again)', base, base);
end
end
