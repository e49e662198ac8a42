#ifndef TARN_OUTPUTNAME_H
#define TARN_OUTPUTNAME_H

#include <string>
#include <vector>

// The generated files are named <directory><base>_<kind>, or
// <directory><kind> for the empty base; a kind is a name and its extension,
// e.g. "FOC.m". What comes before the extension is the name MATLAB calls
// (the function of an .m file; Dynare names its functions after a .mod file
// too), so it must be a valid MATLAB name of at most 63 characters.
std::string generatedPath(const std::string& directory, const std::string& base, const std::string& kind);

// Why the output cannot take the files of `kinds`, or "" when it can: a base
// that gives no valid MATLAB name, or a file that would replace the model
// file `model` itself.
std::string outputProblem(const std::string& model, const std::string& directory, const std::string& base,
                          const std::vector<std::string>& kinds);

#endif
