function [M, sol, rest] = lss_arguments(args, caller)
% LSS_ARGUMENTS  The model, the solution and the further arguments of an
% analysis function called as f(M, sol, ...) or as f(sol, ...): a first
% argument with the fields of a solution is the solution, and M is then [];
% any other struct is the model. Anything else is a wrong solution.
% Both are checked (lss_check) before they are returned.
if isempty(args)
  error(sprintf('tarn:%s:badSolution', caller(6:end)), '%s: no solution given (the struct of tarn.solve)', caller);
end
if is_solution(args{1})
  M = [];
  sol = args{1};
  rest = args(2:end);
elseif isstruct(args{1}) && numel(args) >= 2
  M = args{1};
  sol = args{2};
  rest = args(3:end);
else
  M = [];
  sol = args{1};
  rest = {};
end
tarn.internal.lss_check(M, sol, caller);
end

function yes = is_solution(x)
yes = isstruct(x) && isscalar(x) && isfield(x, 'ghx') && isfield(x, 'ghu');
end
