function check_common_subset(varargin)
% CHECK_COMMON_SUBSET  The .m files given hold only code that MATLAB runs as
% well as Octave: no Octave-only syntax or functions, no indexing into the
% result of a call, no toolbox solver. Comments and single-quoted texts are
% not looked at. Errors with every finding as file:line: what.
rules = { ...
  '(^|[^\w.])printf\s*\(', 'printf (use fprintf)'; ...
  '(^|[^\w.])(rows|columns)\s*\(', 'rows/columns (use size)'; ...
  '(^|[^\w.])fsolve\s*\(', 'fsolve (needs the Optimization Toolbox)'; ...
  '!', '! or != (use ~ or ~=)'; ...
  '[+\-*/^|&]=', 'an assignment operator such as += (write x = x + 1)'; ...
  '\w\s*(\+\+|--)', '++ or --'; ...
  '(^|[^\w.])(endfunction|endif|endwhile|endfor|endswitch|end_try_catch|end_unwind_protect|unwind_protect)\>', ...
    'an Octave end keyword (use end)'; ...
  '"', 'a double-quoted string (use single quotes)'; ...
  '#', 'a # comment (use %)'; ...
  '[)\]]\s*[({]', 'indexing into the result of a call or an expression'};
findings = {};
for f = 1:numel(varargin)
  file = varargin{f};
  text = fileread(file);
  lines = regexp(text, '\r?\n', 'split');
  for n = 1:numel(lines)
    code = strip_texts(lines{n});
    % An anonymous function's parameter list is no call.
    code = regexprep(code, '@\s*\([^()]*\)', '@');
    for r = 1:size(rules, 1)
      if ~isempty(regexp(code, rules{r, 1}, 'once'))
        findings{end + 1} = sprintf('%s:%d: %s', file, n, rules{r, 2});
      end
    end
  end
end
if ~isempty(findings)
  error('outside the common MATLAB/Octave subset:\n%s', sprintf('%s\n', findings{:}));
end
fprintf('%d files in the common MATLAB/Octave subset\n', numel(varargin));
end

function code = strip_texts(line)
% The code of one line: its comment removed and every single-quoted text
% replaced by ''. A quote after a name, a number, a closing bracket, a
% transpose or a dot is a transpose.
code = '';
k = 1;
while k <= numel(line)
  c = line(k);
  if c == '%'
    return;
  end
  if c == '''' && (isempty(code) || isempty(regexp(code(end), '[\w)\]}''.]', 'once')))
    k = k + 1;
    while k <= numel(line)
      if line(k) == '''' && k < numel(line) && line(k + 1) == ''''
        k = k + 2;
      elseif line(k) == ''''
        break;
      else
        k = k + 1;
      end
    end
    code = [code ''''''];
  else
    code = [code c];
  end
  k = k + 1;
end
end
