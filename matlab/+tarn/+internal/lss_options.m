function options = lss_options(args, defaults, caller)
% LSS_OPTIONS  The name-value pairs ARGS over the struct DEFAULTS: every name
% must be a field of DEFAULTS (in any case); an error naming CALLER lists
% the names it accepts otherwise.
if mod(numel(args), 2) ~= 0
  error('tarn:analysis:badOption', '%s: options come in name-value pairs', caller);
end
options = defaults;
known = fieldnames(defaults);
for j = 1:2:numel(args)
  name = args{j};
  k = [];
  if ischar(name)
    k = find(strcmpi(known, name), 1);
  end
  if isempty(k)
    if ischar(name)
      given = sprintf('''%s''', name);
    else
      given = sprintf('a %s in place of an option name', class(name));
    end
    error('tarn:analysis:badOption', '%s: unknown option %s; the options are: %s', ...
          caller, given, strjoin(known(:)', ', '));
  end
  options.(known{k}) = args{j + 1};
end
end
