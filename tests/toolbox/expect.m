function expect(actual, expected, what)
% EXPECT  Fails unless actual equals expected.
if ~isequal(actual, expected)
  error('test:failed', '%s: got %s, expected %s', what, disp_text(actual), disp_text(expected));
end
end

function t = disp_text(x)
if iscell(x)
  t = ['{' strjoin(cellfun(@disp_text, x(:)', 'UniformOutput', false), ', ') '}'];
elseif ischar(x)
  t = ['''' x ''''];
else
  t = mat2str(x, 6);
end
end
