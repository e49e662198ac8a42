#ifndef TARN_DYNARENAMES_H
#define TARN_DYNARENAMES_H

// The names of the Dynare export that Dynare rejects: a word of its
// language in the role the name has in the export (Dynare reads its words
// without regard to case), and for a parameter also a name that Dynare's
// driver cannot give the MATLAB variable it makes of every parameter.
// Dynare's own message for such a name is a syntax error far from the
// point, so the export says it instead.

#include <functional>
#include <string>
#include <vector>

#include "sourcePositions.h"

struct ModelDescription;

// The names the export declares, by their role there.
struct DynareNames {
	std::vector<std::string> variables;   // var
	std::vector<std::string> shocks;      // varexo
	std::vector<std::string> parameters;  // parameters
	std::vector<std::string> locals;      // #name = ... in the model block
};

// The names the export declares for the model's own symbols: the
// variables (objective multipliers leave the export) and the calibrated
// parameters, which the export solves for, as variables; a derived
// parameter that reads a calibrated one as a model-local variable. The
// export may add a ratio variable for an objective multiplier.
DynareNames exportedNames(const ModelDescription& model);

// Reports every rejected name to `problem`, in the order of the places
// where the model text first writes them (line 0 for a name it does not
// write, such as a ratio of multipliers).
void checkDynareNames(const ModelDescription& model, const DynareNames& names,
                      const std::function<void(SourcePosition at, const std::string& what)>& problem);

#endif
