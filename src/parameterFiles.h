#ifndef TARN_PARAMETERFILES_H
#define TARN_PARAMETERFILES_H

// The generated files of the parameters block, written beside <out>_MODEL.m
// for every model (with empty contents for one without the block):
//
// <out>_PARAMS.m, p = f(p): every derived parameter computed from the
// others, each after those it reads.
//
// <out>_CALIB.m, [data_T, data_TY, data_TP, data_FP] = f(p, data_ss,
// data_params, data_vars, data_shocks): the residuals of the calibration
// targets, their derivatives with respect to the steady-state values and the
// calibrated parameters, and the derivatives of the model's equations (the
// rows of <out>_FOC.m) with respect to the calibrated parameters. The
// derivatives are total: a derived parameter that reads a calibrated one
// passes its own derivative on. All come from the compiler's
// differentiation engine.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "CARG.h"
#include "CModelDescription.h"

class TARN;
class Tree;

class ParameterFiles {
public:
	ParameterFiles(TARN& model, const ModelDescription& description);

	// Writes <prefix><name>_PARAMS.m and <prefix><name>_CALIB.m through the
	// model's output set.
	void write(const std::string& prefix, const std::string& name);

private:
	// A derivative entry: the row, the column (from 0) and the MATLAB text.
	struct Entry {
		size_t row;
		size_t column;
		std::string value;
	};

	TARN& model;
	const ModelDescription& description;
	std::map<std::string, size_t> calibratedAt;  // column of each calibrated parameter
	// The derived parameters that read calibrated ones, in the order of
	// computation: their rows of the matrix D = d(derived)/d(calibrated),
	// and the calibrated parameters each depends on.
	std::map<std::string, size_t> derivedAt;
	std::map<std::string, std::set<size_t>> dependsOn;

	std::string paramsFile(const std::string& function);
	std::string calibFile(const std::string& function);
	// The engine's argument for the parameter `symbol`, or for the variable
	// `symbol` at [inf], with a code of its own: registered under a name that
	// no symbol has, so that the code table's lists of the model's names stay
	// as the generated files list them. `symbol` must outlive it.
	ARG argument(const std::string& symbol, bool steadyState);
	// The derivative of `e` with respect to the parameter (or variable at
	// [inf]) `symbol`, printed for the class instance `post`; empty when it
	// is zero.
	std::string derivative(Tree* e, const std::string& symbol, bool steadyState = false, const std::string& post = "",
	                       Tree* locals = nullptr);
	std::string matlab(Tree* e, const std::string& post = "", Tree* locals = nullptr);
	// The entries of the total derivative of `e` with respect to the
	// calibrated parameters, given its partial derivative `partial` with
	// respect to `parameter`.
	void addTotal(std::vector<Entry>& entries, size_t row, const std::string& parameter, const std::string& partial);
};

#endif
