function test_mixed_sets(work, driver, shim)
% TEST_MIXED_SETS  A compile of a changed model into the folder of an earlier
% one, killed right after each rename of its files (the preloaded `shim`
% kills the `driver`): tarn.load_model refuses every mixed set it leaves and
% loads the whole earlier and the whole new set; the next compile removes
% the temporaries the killed one left.
here = fileparts(mfilename('fullpath'));
old_model = fullfile(here, '..', '..', 'examples', 'rbc.tarn');
% The same parameters, variables and shocks, other equations.
new_model = fullfile(work, 'changed.tarn');
text = strrep(fileread(old_model), 'rho*log(z[-1]) + eps', 'rho*log(z[-1]) + 2*eps');
fid = fopen(new_model, 'w');
fwrite(fid, text);
fclose(fid);

compile(driver, old_model, fullfile(work, 'old', 'rbc'), '');
compile(driver, new_model, fullfile(work, 'new', 'rbc'), '');
old = set_of(fullfile(work, 'old'));
new = set_of(fullfile(work, 'new'));
M = tarn.load_model(fullfile(work, 'old', 'rbc'));
expect(M.name, 'rbc', 'whole earlier set');
files = fieldnames(old);
for k = 1:numel(files)
  out = fullfile(work, sprintf('killed_%d', k), 'rbc');
  compile(driver, old_model, out, '');
  status = compile(driver, new_model, out, sprintf('LD_PRELOAD=''%s'' TARN_KILL_AFTER_RENAME=%d ', shim, k));
  expect(status ~= 0, true, sprintf('compile killed after rename %d', k));
  left = set_of(fileparts(out));
  if k < numel(files)
    expect(isequal(left, old) || isequal(left, new), false, sprintf('mixed set after rename %d', k));
    expect(isempty(temporaries(fileparts(out))), false, sprintf('temporaries of the killed compile %d', k));
    expect_error(@() tarn.load_model(out), 'tarn:load_model:mixedSet', ...
                 ['the files of ' out ' were written by different compiles: compile again']);
  else
    expect(isequal(left, new), true, 'whole new set');
    M = tarn.load_model(out);
    expect(M.name, 'rbc', 'whole new set loaded');
  end
  compile(driver, new_model, out, '');
  expect(isequal(set_of(fileparts(out)), new), true, sprintf('compiled again after rename %d', k));
  expect(temporaries(fileparts(out)), cell(1, 0), sprintf('temporaries left after rename %d', k));
end
end

function status = compile(driver, model, out, environment)
% Runs the driver; the killed one's status is the shell's.
folder = fileparts(out);
if ~exist(folder, 'dir')
  mkdir(folder);
end
% A preloaded library beside the sanitizers' runtime is fine here.
status = system(sprintf('%sASAN_OPTIONS=verify_asan_link_order=0 ''%s'' ''%s'' ''%s''', environment, driver, model, out));
if isempty(environment) && status ~= 0
  error('test:failed', 'compiling %s into %s failed', model, out);
end
end

function files = set_of(folder)
% Every file of the folder but temporaries, by name, with its bytes.
listing = dir(folder);
files = struct();
for i = 1:numel(listing)
  if ~listing(i).isdir && isempty(strfind(listing(i).name, '.tmp-'))
    fid = fopen(fullfile(folder, listing(i).name), 'r');
    files.(matlab.lang.makeValidName(listing(i).name)) = fread(fid, Inf, '*uint8')';
    fclose(fid);
  end
end
end

function names = temporaries(folder)
listing = dir(fullfile(folder, '*.tmp-*'));
names = reshape({listing.name}, 1, []);
end
