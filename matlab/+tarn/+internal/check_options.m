function options = check_options(options, defaults, fn)
% CHECK_OPTIONS  The options of the toolbox function FN over the struct
% DEFAULTS. OPTIONS is a scalar struct, [] (or struct([])) for none, or a cell of
% name-value pairs (names in any case). An option DEFAULTS lacks is the
% error tarn:<fn>:unknownOption, naming it and listing the known ones, so a
% misspelt option cannot go unnoticed; options of another type are
% tarn:<fn>:badOptions. FN is the function's short name ('steady') or its
% full one ('tarn.steady'). The values are the caller's to check
% (check_value).
%
%   opts = tarn.internal.check_options(options, struct('tol', 1e-10), 'steady');
fn = short_name(fn);
known = fieldnames(defaults);
if iscell(options)
  [names, values] = pairs(options, known, fn);
elseif isempty(options) && (isnumeric(options) || isstruct(options))
  names = {};
  values = {};
elseif isstruct(options) && isscalar(options)
  names = fieldnames(options);
  values = struct2cell(options);
  for i = 1:numel(names)
    if ~any(strcmp(known, names{i}))
      unknown(fn, sprintf('''%s''', names{i}), known);
    end
  end
else
  error(sprintf('tarn:%s:badOptions', fn), 'tarn.%s: the options must be a scalar struct; given %s', ...
        fn, tarn.internal.describe_value(options));
end
options = defaults;
for i = 1:numel(names)
  options.(names{i}) = values{i};
end
end

function [names, values] = pairs(args, known, fn)
if mod(numel(args), 2) ~= 0
  error(sprintf('tarn:%s:badOptions', fn), 'tarn.%s: options come in name-value pairs (%d arguments given)', ...
        fn, numel(args));
end
names = cell(numel(args) / 2, 1);
values = args(2:2:end);
for j = 1:numel(names)
  name = args{2 * j - 1};
  k = [];
  if ischar(name) && size(name, 1) == 1
    k = find(strcmpi(known, name), 1);
  end
  if isempty(k)
    if ischar(name) && size(name, 1) == 1 && all(name >= 32 & name < 127)
      unknown(fn, sprintf('''%s''', name), known);
    end
    unknown(fn, sprintf('%s in place of an option name', tarn.internal.describe_value(name)), known);
  end
  names{j} = known{k};
end
end

function unknown(fn, given, known)
error(sprintf('tarn:%s:unknownOption', fn), 'tarn.%s: unknown option %s; the options are: %s', ...
      fn, given, strjoin(known(:)', ', '));
end

function fn = short_name(fn)
if strncmp(fn, 'tarn.', 5)
  fn = fn(6:end);
end
end
