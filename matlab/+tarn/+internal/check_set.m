function check_set(M, folder, name, kinds, out)
% CHECK_SET  Refuses the files of a compiled model that do not belong to
% its description: a compile killed while it replaced the files of an
% earlier one leaves some files of each. The description, renamed into
% place last, names the other files of its compile by their digests;
% kinds are the files tarn.load_model reads besides it ('FOC', ...), out
% the output name as the user gave it. A description without digests
% (written by an older compiler) is taken as it is.
%
%   Example:  tarn.internal.check_set(M, folder, 'rbc', {'INFO', 'FOC', 'JAC'}, 'out/rbc');
%
%   See also tarn.load_model, tarn.internal.file_digest.
if ~isfield(M, 'digests')
  return;
end
files = {M.digests.file};
for i = 1:numel(kinds)
  file = [name '_' kinds{i} '.m'];
  k = find(strcmp(files, file), 1);
  if isempty(k) || ~strcmp(M.digests(k).digest, tarn.internal.file_digest(fullfile(folder, file)))
    error('tarn:load_model:mixedSet', ...
          'tarn.load_model: the files of %s were written by different compiles: compile again', out);
  end
end
end
