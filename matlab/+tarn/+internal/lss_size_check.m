function lss_size_check(doubles, caller, what)
% LSS_SIZE_CHECK  The error tarn:<function>:tooLong when a result of
% DOUBLES numbers (WHAT says of what) would exceed 1e8 doubles, 800 MB: the
% functions hold it two or three times over, so a larger one would take
% gigabytes and end in the interpreter's out-of-memory error after a long
% wait rather than in a message that says why.
limit = 1e8;
if doubles > limit
  error(sprintf('tarn:%s:tooLong', caller(6:end)), ['%s: %s would take %.3g doubles (%.3g GB); ' ...
        'at most %.3g doubles (%.3g GB) are allowed'], caller, what, doubles, 8 * doubles / 1e9, ...
        limit, 8 * limit / 1e9);
end
end
