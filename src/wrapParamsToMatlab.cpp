// The _PARAMS and _CALIB files. Every derivative is the engine's: a block
// expression or an equation of the conditions tree is differentiated by the
// parameter's symbol and printed as the _FOC file prints its rows. A
// derived parameter that reads calibrated ones enters through the matrix
// D = d(derived)/d(calibrated), which the file computes row by row in the
// order of the derived parameters, so that every derivative is total.

#include <algorithm>
#include <sstream>

#include "TARN.h"
#include "exprParts.h"
#include "largeStack.h"
#include "matlabText.h"
#include "parameterFiles.h"
#include "utils.h"

namespace {

using TT = TARNTokenTypes;

// Numbers the calibrated parameters and those derived from them, then prints two MATLAB functions
// from these numbers. The constructor fills calibratedAt (columns), derivedAt (rows of D) and
// dependsOn, which the later steps rely on. derivative() yields the text of one partial, empty
// when it is zero, and addTotal() turns that partial into matrix entries, multiplying by a row of
// D when the parameter is a derived one. Positions are zero-based in C++ and raised by one as they
// are printed.
const char* nameOf(const Tree* call) { return call->down && call->down->text ? call->down->text : ""; }

// The names of the parameters and of the variables at [inf] in e, each once,
// in order of first use.
void symbolsOf(const Tree* e, std::vector<std::string>& params, std::vector<std::string>& vars) {
	// An explicit stack replaces recursion, so the depth of the tree costs no call stack.
	std::vector<const Tree*> open;
	if (e) open.push_back(e);
	while (!open.empty()) {
		const Tree* t = open.back();
		open.pop_back();
		std::vector<std::string>* list =
		    t->ttype == TT::PARAM_CALL ? &params : t->ttype == TT::VAR_CALL ? &vars : nullptr;
		if (list && std::find(list->begin(), list->end(), nameOf(t)) == list->end()) list->push_back(nameOf(t));
		std::vector<const Tree*> children;
		for (const Tree* c = t->down; c; c = c->right) children.push_back(c);
		// Children go on in reverse so that the leftmost is popped first: a, b, c are pushed as c,
		// b, a. This gives the order of first use.
		open.insert(open.end(), children.rbegin(), children.rend());
	}
}

// "name = [...\n<rows>];" of triplets, or an empty list.
void writeTriplets(std::ostream& f, const char* name, const std::vector<std::string>& rows) {
	// Three columns are kept even without rows, because the callers index (:,1) to (:,3); sparse()
	// then returns a zero matrix of the stated size.
	if (rows.empty()) {
		f << name << " = zeros(0, 3);\n";
		return;
	}
	f << name << " = [...\n";
	for (const std::string& r : rows) f << r << ";\n";
	f << "];\n";
}

// Row 0 and column 2 with value x become 1, 3 and x, separated by tabs.
std::string triplet(size_t row, size_t column, const std::string& value) {
	return std::to_string(row + 1) + "\t" + std::to_string(column + 1) + "\t" + value;
}

// The symbol that an equation of a class instance writes for the parameter
// `name`: "theta" for theta_a when theta is local to the class and the
// instance is a; empty when the instance has no such symbol.
std::string symbolOf(const std::string& name, const std::string& post, Tree* locals) {
	if (post.empty()) return name;
	const std::string suffix = "_" + post;
	// The strict size comparison guarantees that the base is not empty. With postfix a, theta_a is
	// cut to theta, which counts only if the class declares theta as local.
	if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
		const std::string base = name.substr(0, name.size() - suffix.size());
		if (exprParts::isLocal(base.c_str(), locals)) return base;
	}
	// A local symbol of the same name hides the parameter inside the class, so there is nothing to
	// differentiate by. Otherwise the full name stands for the parameter itself.
	return exprParts::isLocal(name.c_str(), locals) ? "" : name;
}

}  // namespace

ParameterFiles::ParameterFiles(TARN& model, const ModelDescription& description)
    : model(model), description(description) {
	// The size before insertion is the column number, so columns follow the calibration list. This
	// needs each parameter to be listed once, since a repeat would not advance the count.
	for (const DescribedCalibration& c : description.calibration) calibratedAt.emplace(c.parameter, calibratedAt.size());
	// Relies on derivedOrder placing a parameter after those it reads; a dependency not yet
	// processed would not be found in dependsOn and its columns would be lost.
	for (size_t i : description.derivedOrder) {
		const DescribedParameter& p = description.parameters[i];
		// Parameters that do not follow the calibration are constants for these derivatives and
		// get no row in D.
		if (!p.followsCalibration) continue;
		std::set<size_t>& deps = dependsOn[p.name];
		for (const std::string& read : p.reads) {
			auto calibrated = calibratedAt.find(read);
			if (calibrated != calibratedAt.end()) deps.insert(calibrated->second);
			auto derived = dependsOn.find(read);
			// Taking over the whole set makes the dependencies transitive: if a reads calibrated
			// 0, and b reads a and calibrated 1, then b ends with {0, 1}.
			if (derived != dependsOn.end()) deps.insert(derived->second.begin(), derived->second.end());
		}
		derivedAt.emplace(p.name, derivedAt.size());
	}
}

void ParameterFiles::write(const std::string& prefix, const std::string& name) {
	// Differentiating and printing recurse once per tree level.
	if (!isOnLargeStack()) return runOnLargeStack([&] { write(prefix, name); });
	const std::string params = name.empty() ? "PARAMS" : name + "_PARAMS";
	const std::string calib = name.empty() ? "CALIB" : name + "_CALIB";
	try {
		// Both texts are finished before either file is written, so an exception while building
		// them leaves no half of the pair behind.
		std::string paramsText = paramsFile(params);
		std::string calibText = calibFile(calib);
		if (model.writeOutput(prefix + params + ".m", paramsText) == COutputSet::Result::NotCreated) return;
		model.writeOutput(prefix + calib + ".m", calibText);
	} catch (...) {
		model.error_text += "internal error during writing the parameter files\n";
	}
}

// Uses the same zero arguments and default options as the _FOC rows; post and locals select the
// class instance to print.
std::string ParameterFiles::matlab(Tree* e, const std::string& post, Tree* locals) {
	COptions opt;
	CWrapOutput text;
	std::string instance = post;
	model.wrapExpr(e, int_or_inf(0), 0, instance, locals, opt, text);
	return text.basic_EQ;
}

ARG ParameterFiles::argument(const std::string& symbol, bool steadyState) {
	ARG reserved;
	// The bracketed tag keeps a parameter and a steady-state value of the same name under
	// different keys. The reserved entry supplies just the code; the ARG returned carries the
	// plain symbol.
	const std::string key = (steadyState ? "[inf] " : "[parameter] ") + symbol;
	model.genParam(key.c_str(), reserved);
	ARG arg;
	arg.id = symbol.c_str();
	arg.isVar = steadyState;
	arg.isParam = !steadyState;
	arg.index = steadyState ? int_or_inf('i') : int_or_inf(0);
	arg.code = reserved.code;
	return arg;
}

std::string ParameterFiles::derivative(Tree* e, const std::string& symbol, bool steadyState, const std::string& post,
                                       Tree* locals) {
	ARG arg = argument(symbol, steadyState);
	COptions opt;
	opt.opt_diff.isSimple = true;
	// Must come before the two calls below, which look up the result on e by the same argument.
	model.differentiate(e, arg, opt);
	// Empty text stands for zero, and callers drop such entries instead of writing them.
	if (e->isDiffZero(arg)) return "";
	return matlab(e->getDiffTree(arg), post, locals);
}

void ParameterFiles::addTotal(std::vector<Entry>& entries, size_t row, const std::string& parameter,
                              const std::string& partial) {
	if (partial.empty()) return;
	auto calibrated = calibratedAt.find(parameter);
	if (calibrated != calibratedAt.end()) {
		// For a calibrated parameter the partial goes straight into its own column.
		entries.push_back({row, calibrated->second, partial});
		return;
	}
	auto derived = derivedAt.find(parameter);
	// Anything neither calibrated nor following the calibration is constant here and adds no
	// entry.
	if (derived == derivedAt.end()) return;
	// The chain rule, one entry per calibrated parameter reached. With derived row 1, column 0 and
	// partial x the text is (x)*D(2,1); the parentheses matter when the partial is a sum. Entries
	// can share a row and column, so whoever consumes them has to add them up.
	for (size_t k : dependsOn.at(parameter))
		entries.push_back(
		    {row, k, "(" + partial + ")*D(" + std::to_string(derived->second + 1) + "," + std::to_string(k + 1) + ")"});
}

std::string ParameterFiles::paramsFile(const std::string& function) {
	std::ostringstream f;
	f << "function p = " << function << "(p)\n"
	  << "% PURPOSE:\t computes the derived parameters of the model from the others\n"
	  << "% INPUT:\n"
	  << "%\tp\t - \t a struct with one field per parameter: the given, calibrated and input ones\n"
	  << "% OUTPUT:\n"
	  << "%\tp\t - \t the struct with every derived parameter set, each after those it reads\n"
	  << "%\n"
	  << "% INFO:\n"
	  << model.header_text << "\n";
	std::set<std::string> computed;
	std::vector<std::string> given;
	// Finds what the caller's struct must supply: the names read before they are computed. If a
	// reads x, and b reads a and y, then x and y are given but a is not.
	for (size_t i : description.derivedOrder) {
		for (const std::string& read : description.parameters[i].reads)
			if (!computed.count(read) && std::find(given.begin(), given.end(), read) == given.end())
				given.push_back(read);
		computed.insert(description.parameters[i].name);
	}
	for (const std::string& name : given) f << "p_" << name << " = p." << name << ";\n";
	if (!given.empty()) f << "\n";
	for (size_t i : description.derivedOrder) {
		const DescribedParameter& p = description.parameters[i];
		// Each result is set twice: as p_ variable for the expressions that follow, and as field
		// of p for the caller.
		f << "p_" << p.name << " = " << matlab(p.expression) << ";\n"
		  << "p." << p.name << " = p_" << p.name << ";\n";
	}
	f << "end\n";
	return f.str();
}

std::string ParameterFiles::calibFile(const std::string& function) {
	const size_t nCal = description.calibration.size();
	std::ostringstream f;
	f << "function [data_T, data_TY, data_TP, data_FP] = " << function
	  << "(p, data_ss, data_params, data_vars, data_shocks)\n"
	  << "% PURPOSE:\t the calibration targets and their derivatives, and the derivatives of the model\n"
	  << "%\t\t equations with respect to the calibrated parameters\n"
	  << "% INPUT:\n"
	  << "%\tp\t - \t a struct with one field per parameter, derived ones included (see _PARAMS)\n"
	  << "%\tdata_ss\t - \t the steady-state value of every variable, in the order of the model description\n"
	  << "%\tdata_params, data_vars, data_shocks\t - \t the inputs of _FOC\n"
	  << "% OUTPUT:\n"
	  << "%\t  data_T\t - \t the residual of every target, left minus right side\n"
	  << "%\t  data_TY\t - \t a sparse matrix, d data_T / d data_ss\n"
	  << "%\t  data_TP\t - \t d data_T / d (the calibrated parameters, in the order of the targets)\n"
	  << "%\t  data_FP\t - \t a sparse matrix, d (the equations of _FOC) / d (the calibrated parameters)\n"
	  << "%\t\t\t the derivatives are total: through the derived parameters too\n"
	  << "%\n"
	  << "% INFO:\n"
	  << model.header_text << "\n";
	f << "n_eq = " << description.equations.size() << ";\n"
	  << "n_var = " << description.variables.size() << ";\n"
	  << "n_cal = " << nCal << ";\n";
	// Without calibrated parameters the outputs keep their other dimension, n_var or n_eq, so a
	// caller can still combine them by size.
	if (nCal == 0) {
		f << "data_T = zeros(0, 1);\n"
		  << "data_TY = sparse(0, n_var);\n"
		  << "data_TP = zeros(0, 0);\n"
		  << "data_FP = sparse(n_eq, 0);\n"
		  << "end\n";
		return f.str();
	}

	// The parameters and steady-state values that the targets and the
	// derived parameters read.
	std::vector<std::string> params, vars;
	for (const DescribedCalibration& c : description.calibration) symbolsOf(c.equation, params, vars);
	for (const auto& derived : derivedAt) {
		const DescribedParameter& p = description.parameters[static_cast<size_t>(description.findParameter(derived.first))];
		// Duplicates do no harm, because the list is merely searched; the loop below runs over the
		// description and assigns each name once.
		params.insert(params.end(), p.reads.begin(), p.reads.end());
	}
	f << "\n";
	for (const DescribedParameter& p : description.parameters)
		if (std::find(params.begin(), params.end(), p.name) != params.end())
			f << "p_" << p.name << " = p." << p.name << ";\n";
	// The _ss suffix separates these values from the v_ names taken from data_vars further down.
	for (size_t i = 0; i < description.variables.size(); ++i)
		if (std::find(vars.begin(), vars.end(), description.variables[i].name) != vars.end())
			f << "v_" << description.variables[i].name << "_ss = data_ss(" << i + 1 << ");\n";

	// Without such parameters D is not written, and addTotal() then produces no text that mentions
	// it.
	if (!derivedAt.empty()) {
		f << "\n% D = d (derived parameters that read calibrated ones) / d (calibrated parameters)\n"
		  << "D = zeros(" << derivedAt.size() << ", n_cal);\n";
		// Follows the same order that numbered the rows, so the row of a derived parameter is
		// complete before a later one multiplies by it.
		for (size_t i : description.derivedOrder) {
			const DescribedParameter& p = description.parameters[i];
			auto row = derivedAt.find(p.name);
			if (row == derivedAt.end()) continue;
			std::vector<Entry> entries;
			// Each name in reads adds its own term, so a name listed twice would count twice.
			for (const std::string& read : p.reads) addTotal(entries, row->second, read, derivative(p.expression, read));
			for (const Entry& e : entries) {
				const std::string at = "D(" + std::to_string(e.row + 1) + "," + std::to_string(e.column + 1) + ")";
				// Adds to the cell because several paths may lead to one calibrated parameter: for
				// b = a + k, where a depends on k too, the cell of b and k receives a direct term
				// and one through a.
				f << at << " = " << at << " + " << e.value << ";\n";
			}
		}
	}

	std::vector<std::string> targets, byVariables, byParameters;
	for (size_t j = 0; j < nCal; ++j) {
		Tree* target = description.calibration[j].equation;
		targets.push_back(matlab(target) + ";%" + std::to_string(j + 1));
		std::vector<std::string> readParams, readVars;
		symbolsOf(target, readParams, readVars);
		// Steady-state values enter by their direct partial, with the variable's position in the
		// description as column, matching the order of data_ss.
		for (const std::string& v : readVars) {
			std::string d = derivative(target, v, true);
			if (!d.empty()) byVariables.push_back(triplet(j, static_cast<size_t>(description.findVariable(v)), d));
		}
		std::vector<Entry> entries;
		// Parameters go through addTotal(), so a target reading a derived parameter also gets
		// columns for the calibrated ones behind it.
		for (const std::string& q : readParams) addTotal(entries, j, q, derivative(target, q));
		for (const Entry& e : entries) byParameters.push_back(triplet(e.row, e.column, e.value));
	}
	f << "\ndata_T = [...\n";
	for (const std::string& t : targets) f << t << "\n";
	f << "];\n";
	writeTriplets(f, "data_TY_ind", byVariables);
	writeTriplets(f, "data_TP_ind", byParameters);
	// sparse() sums values that share a row and column, which completes the chain rule for targets
	// reached by several paths.
	f << "data_TY = sparse(data_TY_ind(:,1), data_TY_ind(:,2), data_TY_ind(:,3), n_cal, n_var);\n"
	  << "data_TP = full(sparse(data_TP_ind(:,1), data_TP_ind(:,2), data_TP_ind(:,3), n_cal, n_cal));\n";

	// The equations read their inputs as _FOC does.
	f << "\n";
	// Written after data_T and its derivatives, so reassigning a p_ name here does not alter
	// results already computed.
	MatlabSymbols symbols(model.parseInfo);
	writeAssignments(f, "p_", symbols.params, "data_params");
	writeAssignments(f, "v_", symbols.vars, "data_vars");
	writeAssignments(f, "s_", symbols.shocks, "data_shocks");
	std::vector<std::string> moving;  // the calibrated and following parameters the equations read
	// Parameters outside these two maps would yield no entry, so they are left out before the
	// costlier differentiation.
	for (const DescribedParameter& p : description.parameters)
		if (p.used && (calibratedAt.count(p.name) || derivedAt.count(p.name))) moving.push_back(p.name);
	std::vector<std::string> byEquations;
	for (size_t row = 0; row < description.equations.size(); ++row) {
		const DescribedEquation& e = description.equations[row];
		std::vector<Entry> entries;
		for (const std::string& name : moving) {
			const std::string symbol = symbolOf(name, e.postfix, e.locals);
			// The two names differ on purpose: the equation is differentiated by the symbol it
			// writes, such as theta, while the column is looked up under the full name, such as
			// theta_a.
			if (!symbol.empty()) addTotal(entries, row, name, derivative(e.item, symbol, false, e.postfix, e.locals));
		}
		for (const Entry& entry : entries) byEquations.push_back(triplet(entry.row, entry.column, entry.value));
	}
	writeTriplets(f, "data_FP_ind", byEquations);
	// The explicit sizes keep rows for equations that read no calibrated parameter, so row numbers
	// still match data_EQ.
	f << "data_FP = sparse(data_FP_ind(:,1), data_FP_ind(:,2), data_FP_ind(:,3), n_eq, n_cal);\n"
	  << "end\n";
	return f.str();
}
