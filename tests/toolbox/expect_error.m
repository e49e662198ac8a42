function expect_error(f, identifier, text)
% EXPECT_ERROR  Fails unless f() raises an error with this identifier whose
% message contains text.
try
  f();
catch err
  if ~strcmp(err.identifier, identifier) || isempty(strfind(err.message, text))
    error('test:failed', 'expected error %s with ''%s'', got %s: %s', identifier, text, err.identifier, err.message);
  end
  return;
end
error('test:failed', 'expected error %s with ''%s'', got none', identifier, text);
end
