function text = count_text(n, noun)
% '1 equation', '3 equations': a count with its noun, for messages.
if n == 1
  text = sprintf('1 %s', noun);
else
  text = sprintf('%d %ss', n, noun);
end
end
