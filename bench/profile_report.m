function profile_report(what)
% PROFILE_REPORT  Where the time of the profiled run went: the functions and
% operators with the largest own time (Octave's profiler counts a
% function's time without its callees).
p = profile('info');
self = [p.FunctionTable.TotalTime];
total = sum(self);
[~, order] = sort(self, 'descend');
fprintf('    where the time of the %s goes (own time of %.2f s profiled):\n', what, total);
for j = order(1:min(6, numel(order)))
  fprintf('    %5.1f%%  %s\n', 100 * self(j) / total, p.FunctionTable(j).FunctionName);
end
end
