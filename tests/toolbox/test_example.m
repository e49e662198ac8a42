function test_example(work_dir)
% TEST_EXAMPLE  examples/rbc_irf.m, the script README's run command ends
% with, runs with the installed toolbox and writes its plot (here into
% WORK_DIR instead of out/).
out = work_dir;
run(fullfile(fileparts(mfilename('fullpath')), '..', '..', 'examples', 'rbc_irf.m'));
expect(exist(fullfile(work_dir, 'rbc_irf.png'), 'file'), 2, 'out/rbc_irf.png written');
expect(isfield(r, 'y') && numel(r.y) == 40 && r.y(1) > 0, true, 'a positive response of output on impact');
end
