// The _DATED file: the equations of the _FOC file with every shock dated by
// the period in which it occurs, and their derivatives. The _FOC and _JAC
// files write a shock as one symbol wherever it stands; a first-order
// condition that moves a term by k periods holds the shocks of t+k there,
// which a solution must tell from the current ones. Here each shock of
// period t+k is the symbol s_<name><suffix of k> (s_eps_f1), read from
// column j of data_shocks for the period M.shock_periods(j).
//
// The derivatives are the derivative engine's, printed as the _JAC file
// prints them, with every E indicator 1; each piece of a shock's derivative
// goes to the column of the period its term stands at.

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "TARN.h"
#include "largeStack.h"
#include "matlabText.h"
#include "temporaries.h"

namespace {

// Sets a printer flag while it lives.
struct Setting {
	bool& flag;
	Setting(bool& f, bool value) : flag(f) { flag = value; }
	~Setting() { flag = false; }
};

void writeSparse(std::ostream& f, const char* matrix, const char* rows, const char* cols) {
	const std::string ind = std::string(matrix) + "_ind";
	f << matrix << " = sparse(" << rows << "," << cols << ");\n"
	  << "if size(" << ind << ",1)>0\n"
	  << "\t " << matrix << " = sparse(" << ind << "(:,1)," << ind << "(:,2)," << ind << "(:,3)," << rows << ","
	  << cols << ");\n"
	  << "end\n";
}

}  // namespace

bool TARN::printDatedEquations(int h, const ModelDescription& model, bool elementWise, DatedEquations& out) {
	const std::vector<int>& periods = model.shockPeriods;
	MatlabSymbols symbols(parseInfo);
	const int nVars = static_cast<int>(symbols.vars.size());
	const int nShocks = static_cast<int>(symbols.shocks.size());

	std::vector<std::string> values;
	std::vector<int> rows, cols;
	Temporaries temporaries(elementWise ? Temporaries::Language::matlabElementWise : Temporaries::Language::matlab,
	                        compactOutput);
	try {
		PrintInto printing(*this, temporaries);
		Setting dating(datingShocks, true);
		Setting arrays(this->elementWise, elementWise);
		datedShockPeriods.clear();
		jacobianColumns.clear();
		std::vector<Tree*> eqs, geqs, leqs, shockEqs, postBlocks, localBlocks;
		COptions opt;
		collectFOC(t_alloc[static_cast<size_t>(h)], eqs, geqs, leqs, shockEqs, postBlocks, localBlocks, opt);
		for (Tree*& entry : eqs) wrapFOCToMatlab(entry, out.residuals);

		// A variable's piece goes to the column of the variable its term
		// differentiates, as in the _JAC file; a shock's to the shock's column
		// in the block of its period.
		auto column = [&](int code, int shift, const std::string& post, Tree* locals) {
			ARG arg;
			codes.genARG(code, arg);
			if (!arg.isShock) return jacobianColumn(codes.MIT_ONE(code, shift), post, locals);
			auto period = std::find(periods.begin(), periods.end(), shift);
			if (period == periods.end())
				throw TARNException("a shock at a period the model description does not list", "wrapDatedToMatlab");
			const int shock = jacobianColumn(code, post, locals) - nVars;
			return nVars + static_cast<int>(period - periods.begin()) * nShocks + shock;
		};
		printJacobianPieces(eqs, codes.nCodes(), out.indicators, [&](JacobianPieces& p) {
			std::vector<std::vector<std::vector<int>>> columns(p.codes.size());
			for (size_t c = 0; c < p.codes.size(); ++c)
				for (size_t j = 0; j < p.shifts[c].size(); ++j) {
					columns[c].emplace_back();
					for (int shift : p.shifts[c][j])
						columns[c][j].push_back(column(p.codes[c], shift, p.posts[c][j], p.locals[c]));
				}
			mergeJacobianPieces(p.texts, p.firstRows, columns, values, rows, cols);
		});
		for (int printed : datedShockPeriods)
			if (std::find(periods.begin(), periods.end(), printed) == periods.end())
				throw TARNException("a shock at a period the model description does not list", "wrapDatedToMatlab");
	} catch (...) {
		error_text += "internal error during wrapping to Matlab\n";
		return false;
	}
	const std::vector<size_t> residualHandles = temporaries.addAll(out.residuals);
	const std::vector<size_t> valueHandles = temporaries.addAll(values);
	temporaries.decide();
	out.definitions = temporaries.definitions();
	out.residuals = temporaries.textsOf(residualHandles);
	values = temporaries.textsOf(valueHandles);
	std::sort(out.indicators.begin(), out.indicators.end());
	out.indicators.erase(std::unique(out.indicators.begin(), out.indicators.end()), out.indicators.end());

	for (size_t i = 0; i < values.size(); ++i) {
		const bool ofShock = cols[i] >= nVars;
		Triplets& to = ofShock ? out.byShocks : out.byVariables;
		to.values.push_back(values[i]);
		to.rows.push_back(rows[i]);
		to.cols.push_back(ofShock ? cols[i] - nVars : cols[i]);
	}
	return true;
}

void TARN::wrapDatedToMatlab(int h, const ModelDescription& model, std::string prefix, std::string name) {
	// Differentiating and printing recurse once per tree level.
	if (!isOnLargeStack()) return runOnLargeStack([&] { wrapDatedToMatlab(h, model, prefix, name); });
	const std::string function = name.empty() ? "DATED" : name + "_DATED";
	const std::string path = prefix + function + ".m";
	if (!isHandle(h)) {
		reportError("improper handle");
		return;
	}
	DatedEquations eqs;
	if (!printDatedEquations(h, model, false, eqs)) return;
	const std::vector<int>& periods = model.shockPeriods;
	MatlabSymbols symbols(parseInfo);

	std::ostringstream f;
	f << "function [data_EQ, data_JV, data_JS] = " << function << "(data_params, data_vars, data_shocks)\n"
	  << "% PURPOSE:\t the equations of the _FOC file with every shock dated by the period in which it\n"
	  << "%\t\t occurs, and their derivatives (all E indicators 1)\n"
	  << "% INPUT:\n"
	  << "%\tdata_params\t - \t a vector of parameters\n"
	  << "%\tdata_vars\t - \t a vector of values of variables, as for the _FOC file\n"
	  << "%\tdata_shocks\t - \t a matrix of shocks: column j holds the shocks of period t+k,\n"
	  << "%\t\t\t\t k the j-th of the shock periods of the _MODEL file\n"
	  << "% OUTPUT:\n"
	  << "%\t  data_EQ\t - \t a vector representing equality conditions\n"
	  << "%\t  data_JV\t - \t a sparse matrix: their derivatives with respect to the variables\n"
	  << "%\t  data_JS\t - \t a sparse matrix: their derivatives with respect to the shocks,\n"
	  << "%\t\t\t\t one block of columns per shock period\n"
	  << "%\n"
	  << "% INFO:\n"
	  << header_text << "\n";
	writeAssignments(f, "p_", symbols.params, "data_params");
	writeAssignments(f, "v_", symbols.vars, "data_vars");
	for (size_t j = 0; j < periods.size(); ++j)
		for (size_t i = 0; i < symbols.shocks.size(); ++i)
			f << "s_" << symbols.shocks[i] << periodSuffix(periods[j]) << " = data_shocks(" << i + 1 << ", " << j + 1
			  << ");\n";
	f << "\n";
	for (int e : eqs.indicators) f << "E" << periodSuffix(e) << " = 1;\n";
	f << "\n";
	f << eqs.definitions;
	f << "data_EQ = [...\n";
	for (size_t i = 0; i < eqs.residuals.size(); ++i) f << eqs.residuals[i] << ";%" << i + 1 << "\n";
	f << "];\n";
	writeTriplets(f, "data_JV_ind", eqs.byVariables.values, eqs.byVariables.rows, eqs.byVariables.cols);
	writeTriplets(f, "data_JS_ind", eqs.byShocks.values, eqs.byShocks.rows, eqs.byShocks.cols);
	f << "\n"
	  << "n_eq = " << eqs.residuals.size() << ";\n"
	  << "n_v = " << symbols.vars.size() << ";\n"
	  << "n_s = " << symbols.shocks.size() << ";\n"
	  << "n_k = " << periods.size() << ";\n";
	writeSparse(f, "data_JV", "n_eq", "n_v");
	writeSparse(f, "data_JS", "n_eq", "n_s*n_k");
	writeOutput(path, f.str());
}
