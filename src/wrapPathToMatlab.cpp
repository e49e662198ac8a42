// The _PATH file: the equations of the _DATED file and their derivatives
// with respect to the variables, for many periods in one call. Every symbol
// holds a row of values, one per period, and the printer writes element-wise
// operators, so that a path of T periods costs one pass over the equations
// rather than T calls of the _DATED file. A derivative that holds no
// variable or shock is a scalar; assigning it to its row spreads it over the
// periods.

#include <sstream>
#include <string>
#include <vector>

#include "TARN.h"
#include "largeStack.h"
#include "matlabText.h"

void TARN::wrapPathToMatlab(int h, const ModelDescription& model, std::string prefix, std::string name) {
	// Differentiating and printing recurse once per tree level.
	if (!isOnLargeStack()) return runOnLargeStack([&] { wrapPathToMatlab(h, model, prefix, name); });
	const std::string function = name.empty() ? "PATH" : name + "_PATH";
	const std::string path = prefix + function + ".m";
	if (!isHandle(h)) {
		reportError("improper handle");
		return;
	}
	DatedEquations eqs;
	if (!printDatedEquations(h, model, true, eqs)) return;
	const std::vector<int>& periods = model.shockPeriods;
	MatlabSymbols symbols(parseInfo);
	const Triplets& jacobian = eqs.byVariables;

	std::ostringstream f;
	f << "function [data_EQ, data_JR, data_JC, data_JV] = " << function << "(data_params, data_vars, data_shocks)\n"
	  << "% PURPOSE:\t the equations of the _DATED file and their derivatives with respect to the\n"
	  << "%\t\t variables (all E indicators 1), in T periods at once\n"
	  << "% INPUT:\n"
	  << "%\tdata_params\t - \t a vector of parameters\n"
	  << "%\tdata_vars\t - \t a matrix of values of variables: column t those of period t,\n"
	  << "%\t\t\t\t in the order of the _FOC file\n"
	  << "%\tdata_shocks\t - \t an array of shocks: data_shocks(:, j, t) holds the shocks of\n"
	  << "%\t\t\t\t period t+k, k the j-th of the shock periods of the _MODEL file\n"
	  << "% OUTPUT:\n"
	  << "%\t  data_EQ\t - \t a matrix of residuals: column t those of period t\n"
	  << "%\t  data_JR\t - \t a vector: the equation of every derivative\n"
	  << "%\t  data_JC\t - \t a vector: the variable (row of data_vars) of every derivative\n"
	  << "%\t  data_JV\t - \t a matrix: row i the derivative data_JR(i), data_JC(i) in every period\n"
	  << "%\n"
	  << "% INFO:\n"
	  << header_text << "\n";
	writeAssignments(f, "p_", symbols.params, "data_params");
	for (size_t i = 0; i < symbols.vars.size(); ++i)
		f << "v_" << symbols.vars[i] << " = data_vars(" << i + 1 << ", :);\n";
	f << "\n";
	for (size_t j = 0; j < periods.size(); ++j)
		for (size_t i = 0; i < symbols.shocks.size(); ++i)
			f << "s_" << symbols.shocks[i] << periodSuffix(periods[j]) << " = reshape(data_shocks(" << i + 1 << ", "
			  << j + 1 << ", :), 1, []);\n";
	f << "\n";
	for (int e : eqs.indicators) f << "E" << periodSuffix(e) << " = 1;\n";
	f << "\n"
	  << eqs.definitions
	  << "n_t = size(data_vars, 2);\n"
	  << "data_EQ = zeros(" << eqs.residuals.size() << ", n_t);\n";
	for (size_t i = 0; i < eqs.residuals.size(); ++i)
		f << "data_EQ(" << i + 1 << ", :) = " << eqs.residuals[i] << ";\n";
	f << "if nargout < 2\n"
	  << "\treturn;\n"
	  << "end\n"
	  << "data_J_ind = reshape([...\n";
	for (size_t i = 0; i < jacobian.values.size(); ++i)
		f << jacobian.rows[i] + 1 << "\t" << jacobian.cols[i] + 1 << ";\n";
	f << "], [], 2);\n"
	  << "data_JR = data_J_ind(:, 1);\n"
	  << "data_JC = data_J_ind(:, 2);\n"
	  << "data_JV = zeros(" << jacobian.values.size() << ", n_t);\n";
	for (size_t i = 0; i < jacobian.values.size(); ++i)
		f << "data_JV(" << i + 1 << ", :) = " << jacobian.values[i] << ";\n";
	writeOutput(path, f.str());
}
