function text = describe_value(value)
% DESCRIBE_VALUE  A short text for what a caller gave, for error messages:
% a number as itself (NaN, Inf, 3+2i), a short char row quoted, anything
% else as its size and class ('a 1x3 double', 'a 1x1 struct').
%
%   tarn.internal.describe_value([1 2 3])   % 'a 1x3 double'
if (isnumeric(value) || islogical(value)) && isscalar(value)
  text = num2str(value, 10);
  if islogical(value)
    text = sprintf('the logical %s', text);
  end
elseif ischar(value) && (isempty(value) || size(value, 1) == 1) && numel(value) <= 40 && all(value >= 32)
  text = sprintf('the char array ''%s''', value);
else
  dims = sprintf('%dx', size(value));
  text = sprintf('a %s %s', dims(1:end - 1), class(value));
end
end
