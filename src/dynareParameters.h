#ifndef TARN_DYNAREPARAMETERS_H
#define TARN_DYNAREPARAMETERS_H

// What the parameters and initial blocks add to the Dynare export.
//
// Values and derived parameters are Dynare's parameter assignments, each
// after those it reads. A calibrated parameter is an endogenous variable of
// the export: its target is an equation of the static model only
// ([static]), and the dynamic model holds it at its steady state ([dynamic]
// p = steady_state(p)), so Dynare's steady solves for it together with the
// steady state, and the dynamic model is that of the calibrated value, with
// no unit root and no equation that breaks it. A derived parameter that
// reads a calibrated one is a model-local variable (#), which both models
// evaluate. The starting values are an initval block; the correlations of
// shocks are corr lines of the shocks block.

#include <functional>
#include <string>
#include <vector>

class DynarePrinter;
struct ModelDescription;

struct DynareParameters {
	std::vector<std::string> declared;   // the parameters statement
	std::string assignments;             // "alpha = 0.36;\n", ...
	std::vector<std::string> variables;  // the calibrated parameters
	std::vector<std::string> locals;     // the names of the model-local variables
	std::string localVariables;          // "#phi = 1/theta;\n", ... at the top of the model block
	std::string equations;               // the pairs of calibration equations, at its end
	std::string initval;                 // empty without starting values or calibration
	std::string correlations;            // lines of the shocks block
};

// `endogenous`: the variables the export declares besides the calibrated
// parameters. What the export cannot express goes to `problem`, with the
// line in the model file and what it concerns.
DynareParameters exportParameters(
    const ModelDescription& model, DynarePrinter& printer, const std::vector<std::string>& endogenous,
    const std::function<void(int line, const std::string& where, const std::string& what)>& problem);

#endif
