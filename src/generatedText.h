#ifndef TARN_GENERATEDTEXT_H
#define TARN_GENERATEDTEXT_H

// Texts from outside the compiler (the model file's path as given, labels)
// as they may stand in a generated file. Whatever bytes such a text holds,
// it cannot end the comment or the literal that holds it, so no part of it
// is ever read as code. A text of printable ASCII stays as it is, except
// for the few sequences named below.

#include <string>

// A text within a comment line, MATLAB's % or Dynare's //: a control
// character (below space, and DEL) is written visibly as \n, \r, \t or
// \xNN, and "@{", which Dynare's macro processor expands even inside a
// comment, as \x40{.
std::string commentText(const std::string& text);

// A MATLAB char array holding the text: a single-quoted literal with the
// quote doubled, and every byte outside printable ASCII written as char(n)
// in a concatenation, so the array read back holds the same bytes (Octave
// stores chars as bytes).
std::string matlabLiteral(const std::string& text);

// The value of a Dynare equation tag, between its single quotes (Dynare
// knows no escape within them): the quote and every control character are
// written as \xNN, "@{" as \x40{.
std::string dynareTagValue(const std::string& text);

#endif
