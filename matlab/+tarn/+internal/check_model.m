function check_model(M, fn)
% CHECK_MODEL  The error tarn:<fn>:badModel unless M is a model as
% tarn.load_model and tarn.compile return it, so that a wrong first
% argument is said to be one instead of failing deep inside FN (the
% function's short name, 'steady', or its full one).
%
%   tarn.internal.check_model(M, 'steady');
if strncmp(fn, 'tarn.', 5)
  fn = fn(6:end);
end
fields = {'name', 'params', 'variables', 'shocks', 'equations', 'files'};
ok = isstruct(M) && isscalar(M) && all(isfield(M, fields)) && isstruct(M.files) && isscalar(M.files) && ...
     all(isfield(M.files, {'foc', 'jac'}));
if ~ok
  error(sprintf('tarn:%s:badModel', fn), ['tarn.%s: M must be a model, the struct of tarn.load_model ' ...
        'or tarn.compile; given %s'], fn, tarn.internal.describe_value(M));
end
end
