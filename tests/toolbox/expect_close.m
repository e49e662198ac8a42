function expect_close(actual, expected, what, tol)
% EXPECT_CLOSE  Fails unless actual and expected agree to a relative 1e-8.
if nargin < 4
  tol = 1e-8;
end
if ~isequal(size(actual), size(expected)) || any(abs(actual(:) - expected(:)) > tol * max(1, abs(expected(:))))
  error('test:failed', '%s: got %s, expected %s', what, mat2str(actual, 10), mat2str(expected, 10));
end
end
