function check_compile_names(work, route)
% CHECK_COMPILE_NAMES  What tarn.compile refuses whichever route it takes
% (route 'gateway' or 'driver'): a NUL in the name of the model file or of
% the output, where a C string would end and another file be read or
% written; a backslash in the output's last part, which on POSIX systems is
% a character of the name, not a folder's end; a NUL in the model text,
% which is an error where it stands. Nothing is written for any of them.
here = fileparts(mfilename('fullpath'));
model = fullfile(work, 'names.tarn');
copyfile(fullfile(here, '..', '..', 'examples', 'rbc.tarn'), model);
nul_model = fullfile(work, 'nul_text.tarn');
fid = fopen(nul_model, 'w');
fwrite(fid, ['class {a} { definitions { y[] = 1; }; };' char(10) char(0) 'class {b} { };' char(10)]);
fclose(fid);
name_text = 'NUL character';
if strcmp(route, 'driver')
  name_text = 'control character';
end
% model file, output, identifier, text of the message
cases = {[model char(0) 'tail'], 'nul_model', 'tarn:compile:badName', name_text; ...
         model, ['nul_out' char(0) 'tail'], 'tarn:compile:badName', name_text; ...
         model, 'a\b', 'tarn:compile:failed', ...
         'output name ''a\b'' is not a valid MATLAB function name: it may hold only letters, digits and underscores'; ...
         nul_model, 'nul_text', 'tarn:compile:failed', 'nul_text.tarn:2:1: unexpected char: 0x00'};
for i = 1:size(cases, 1)
  out = fullfile(work, cases{i, 2});
  expect_error(@() tarn.compile(cases{i, 1}, out, struct('compact', false)), cases{i, 3}, cases{i, 4});
  base = strtok(cases{i, 2}, char(0));
  expect(exist(fullfile(work, [base '_FOC.m']), 'file') + exist(fullfile(work, [base '_MODEL.m']), 'file'), 0, ...
         ['nothing written for ' base]);
end
end
