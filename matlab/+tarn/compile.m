function M = compile(model_file, out, options)
% TARN.COMPILE  Compiles a model file and loads the result.
%   M = tarn.compile(model_file, out) compiles model_file into the MATLAB
%   functions <out>_FOC.m, <out>_JAC.m, <out>_INFO.m and <out>_MODEL.m (out
%   may hold a folder; the functions are named after its last part) and
%   returns tarn.load_model(out); out's folder must exist
%   (tarn:compile:noFolder). The model checks run too. Their findings and the
%   compiler's other warnings become MATLAB warnings (identifier
%   tarn:compile:model), errors a MATLAB error (tarn:compile:failed), each
%   message positioned as file:line:column.
%
%   The files write each part that their expressions repeat once, as a
%   temporary (the driver's --compact); M = tarn.compile(model_file, out,
%   struct('compact', false)) writes them without. Names that are not
%   non-empty char arrays are refused (tarn:compile:badName), as are other options
%   (tarn:compile:unknownOption) and a compact that is not true or false
%   (tarn:compile:badCompact).
%
%   The compile runs in-process through the toolbox's MEX gateway when it is
%   built, otherwise through the driver tarn of the same installation (for
%   the toolbox in PREFIX/share/tarn/matlab: PREFIX/lib/tarn/tarn_gateway.*
%   and PREFIX/bin/tarn, the library's folder taking lib's place).
%
%   Example:  M = tarn.compile('rbc.tarn', fullfile('out', 'rbc'));
if nargin < 2
  error('tarn:compile:notEnoughArguments', ['tarn.compile: the model file and the output name are ' ...
        'required: M = tarn.compile(model_file, out)']);
end
check_name(model_file, 'the model file');
check_name(out, 'the output name out');
if nargin < 3
  options = struct();
end
options = tarn.internal.check_options(options, struct('compact', true), 'compile');
compact = tarn.internal.check_value(options.compact, 'compile', 'options.compact', 'logical');
folder = fileparts(out);
if ~isempty(folder) && ~exist(folder, 'dir')
  error('tarn:compile:noFolder', 'tarn.compile: the folder %s of the output %s does not exist', folder, out);
end
% The installation writes where its driver and gateway are; the toolbox of
% a source tree has neither.
if ~exist(fullfile(fileparts(mfilename('fullpath')), '+internal', 'installation.m'), 'file')
  error('tarn:compile:noCompiler', ['tarn.compile: this toolbox is not an installed one, so it has no ' ...
        'compiler: add PREFIX/share/tarn/matlab of an installation (cmake --install) to the path']);
end
[driver, gateway] = tarn.internal.installation();
if exist(gateway, 'file')
  [ok, errors, warnings] = tarn.internal.compile_in_process(gateway, model_file, out, compact);
else
  [ok, errors, warnings] = run_driver(driver, model_file, out, compact);
end
lines = strsplit(warnings, sprintf('\n'));
for i = 1:numel(lines)
  if ~isempty(lines{i})
    % MATLAB and Octave say "warning: " themselves.
    warning('tarn:compile:model', '%s', regexprep(lines{i}, '^(.*?: )?warning: ', '$1', 'once'));
  end
end
if ~ok
  error('tarn:compile:failed', 'tarn.compile: %s has errors:\n%s', model_file, strtrim(errors));
end
M = tarn.load_model(out);
end

function [ok, errors, warnings] = run_driver(driver, model_file, out, compact)
% The driver writes warnings, then errors, to its standard error and exits
% with 0 on success. On failure its warnings are reported with the errors.
if ~exist(driver, 'file')
  error('tarn:compile:noCompiler', ['tarn.compile: neither the MEX gateway of the toolbox nor the ' ...
        'driver %s is installed'], driver);
end
% "--" ends the driver's options, so a name that starts with "-" is a name.
option = '';
if compact
  option = ' --compact';
end
command = [shell_quote(driver) option ' -- ' shell_quote(model_file) ' ' shell_quote(out) ' 2>&1'];
[status, text] = system(command);
ok = status == 0;
if status == 0
  errors = '';
  warnings = text;
elseif status == 1
  errors = text;
  warnings = '';
else
  error('tarn:compile:driver', 'tarn.compile: the driver %s failed (status %d):\n%s', driver, status, text);
end
end

function check_name(name, what)
if ~(ischar(name) && size(name, 1) == 1 && ~isempty(name))
  error('tarn:compile:badName', 'tarn.compile: %s must be a non-empty char array; given %s', what, ...
        tarn.internal.describe_value(name));
end
end

function quoted = shell_quote(text)
% One word for the shell, whatever the text holds: single quotes for a
% POSIX shell (a quote inside becomes '\''), double quotes for cmd.exe,
% which has no escape inside them, so characters it would still interpret
% are refused.
if any(text < 32)
  error('tarn:compile:badName', 'tarn.compile: the name %s holds a control character', text);
end
if ispc
  if any(text == '"' | text == '%' | text == '!')
    error('tarn:compile:badName', 'tarn.compile: the name %s holds a character the Windows shell would interpret', text);
  end
  quoted = ['"' text '"'];
else
  quoted = ['''' strrep(text, '''', '''\''''') ''''];
end
end
