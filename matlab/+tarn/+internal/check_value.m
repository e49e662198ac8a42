function value = check_value(value, fn, name, kind, varargin)
% CHECK_VALUE  VALUE, the argument NAME of the toolbox function FN, checked
% against KIND; otherwise the error tarn:<fn>:bad<Name> (NAME's last dotted
% part in camel case: options.max_iter gives badMaxIter; 'id' below names
% it otherwise), whose message
% names the argument, says what it must be and what was given. FN is the
% function's short name ('steady') or its full one ('tarn.steady').
%   KIND                 accepts                          returns
%   'real_scalar'        a real finite number             a double
%   'positive_scalar'    the same, above 0                a double
%   'nonnegative_scalar' the same, 0 or above             a double
%   'positive_integer'   a whole number from 1            a double
%   'nonnegative_integer' a whole number from 0           a double
%   'logical'            true, false, 1 or 0              a logical
%   'char'               a non-empty char row             it
%   'finite_vector'      a non-empty real finite vector   a double column
%   'struct'             a scalar struct, [] for none     a struct
%   {'a', 'b', ...}      one of these char rows           it
% Further name-value pairs bound a number: 'min' and 'max' (inclusive),
% 'above' and 'below' (strict); 'id' gives the identifier's last part.
%
%   tol = tarn.internal.check_value(options.tol, 'steady', 'options.tol', 'positive_scalar');
%   T = tarn.internal.check_value(T, 'irf', 'T', 'positive_integer', 'max', 1e7);
if strncmp(fn, 'tarn.', 5)
  fn = fn(6:end);
end
limits = struct('min', -Inf, 'max', Inf, 'above', -Inf, 'below', Inf, 'id', '');
for j = 1:2:numel(varargin)
  limits.(varargin{j}) = varargin{j + 1};
end
[ok, must, value] = accepts(value, kind);
if ok && isnumeric(value) && ~isempty(value)
  [ok, must] = within(value, must, limits);
end
if ~ok
  id = limits.id;
  if isempty(id)
    id = identifier(name);
  end
  error(sprintf('tarn:%s:%s', fn, id), 'tarn.%s: %s must be %s; given %s', fn, name, must, ...
        tarn.internal.describe_value(value));
end
end

function [ok, must, value] = accepts(value, kind)
number = isnumeric(value) && isreal(value) && all(isfinite(value(:)));
scalar = number && isscalar(value);
if iscell(kind)
  ok = ischar(value) && size(value, 1) == 1 && any(strcmp(kind, value));
  must = ['one of ' strjoin(strcat('''', kind(:)', ''''), ', ')];
  return;
end
switch kind
  case 'real_scalar'
    ok = scalar;
    must = 'a real finite number';
  case 'positive_scalar'
    ok = scalar && value > 0;
    must = 'a positive real finite number';
  case 'nonnegative_scalar'
    ok = scalar && value >= 0;
    must = 'a non-negative real finite number';
  case 'positive_integer'
    ok = scalar && value >= 1 && value == round(value);
    must = 'a positive whole number';
  case 'nonnegative_integer'
    ok = scalar && value >= 0 && value == round(value);
    must = 'a non-negative whole number';
  case 'logical'
    ok = isscalar(value) && (islogical(value) || (number && (value == 0 || value == 1)));
    must = 'true or false';
    if ok
      value = logical(value);
    end
    return;
  case 'char'
    ok = ischar(value) && size(value, 1) == 1 && ~isempty(value);
    must = 'a non-empty char array';
    return;
  case 'finite_vector'
    ok = number && isvector(value);
    must = 'a non-empty vector of real finite numbers';
    if ok
      value = value(:);
    end
  case 'struct'
    if isempty(value) && isnumeric(value)
      value = struct();
    end
    ok = isstruct(value) && isscalar(value);
    must = 'a scalar struct';
    return;
  otherwise
    error('tarn:internal:badKind', 'check_value: unknown kind %s', kind);
end
if ok
  value = double(value);
end
end

function [ok, must] = within(value, must, limits)
% The bounds, said in the message only when one is given.
v = value(:);
ok = all(v >= limits.min & v <= limits.max & v > limits.above & v < limits.below);
bounds = {};
if isfinite(limits.min), bounds{end + 1} = sprintf('at least %.10g', limits.min); end
if isfinite(limits.above), bounds{end + 1} = sprintf('above %.10g', limits.above); end
if isfinite(limits.max), bounds{end + 1} = sprintf('at most %.10g', limits.max); end
if isfinite(limits.below), bounds{end + 1} = sprintf('below %.10g', limits.below); end
if ~isempty(bounds)
  must = [must ' ' strjoin(bounds, ' and ')];
end
end

function id = identifier(name)
% options.max_iter -> badMaxIter, T -> badT.
parts = strsplit(name, '.');
words = regexp(parts{end}, '[A-Za-z0-9]+', 'match');
for i = 1:numel(words)
  words{i}(1) = upper(words{i}(1));
end
id = ['bad' words{:}];
end
