// The Dynare export: <out>_dynare.mod holds the declarations and the model
// block of every equation, <out>_dynare_shocks.mod the shocks block. The
// shocks are a file of their own because Dynare evaluates a standard
// deviation where it stands, after the user has set the parameters.
//
// Every first-order condition of a class instance with an objective
// multiplier mu is a sum of terms mu[k]*f_k; it is exported divided by mu,
// so that mu leaves the model. When the condition of the objective variable
// fixes g = mu[0]/mu[-1] at an expression of parameters, mu[k]/mu[0] is g^k
// and that condition leaves with mu; otherwise g becomes the variable
// <mu>_ratio, which that condition determines.

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DynarePrinter.h"
#include "TARN.h"

namespace {

bool isZero(const std::string& text) {
	char* end = nullptr;
	double value = std::strtod(text.c_str(), &end);
	return !text.empty() && end && *end == '\0' && value == 0.0;
}

// g = mu[0]/mu[-1] when the objective variable's condition is
// c_0*mu[0] + c_1*mu[-1] = 0 with c_0 and c_1 free of variables: -c_1/c_0.
// Empty when the condition has another form.
std::string fixedRatio(DynarePrinter& printer, const DescribedEquation& row, const std::string& mu) {
	auto terms = printer.multiplierTerms(row.item, row.postfix, row.locals, mu);
	if (!printer.occurrences().empty() || !printer.problems().empty()) return "";
	std::string now, before;
	for (const auto& term : terms) {
		std::string& sum = term.first == int_or_inf(0) ? now : before;
		if (term.first != int_or_inf(0) && term.first != int_or_inf(-1)) return "";
		sum += (sum.empty() ? "" : "+") + term.second;
	}
	if (now.empty() || before.empty()) return "";
	if (now == "(-1)") return before;
	if (now == "1") return "(-(" + before + "))";
	return "(-(" + before + ")/(" + now + "))";
}

// " a b c;" with a line break after every ten names.
std::string nameList(const std::vector<std::string>& names) {
	std::string out;
	for (size_t i = 0; i < names.size(); ++i) out += (i > 0 && i % 10 == 0 ? "\n    " : " ") + names[i];
	return out + ";\n";
}

// The tag of an equation: its label, and what it is.
std::string tag(const DescribedEquation& e) {
	std::string t = "[name='" + e.label + "', class='" + e.className + "'";
	if (!e.postfix.empty()) t += ", postfix='" + e.postfix + "'";
	t += std::string(", kind='") + kindName(e.kind) + "'";
	if (!e.control.empty()) t += ", control='" + e.control + "'";
	if (!e.multiplier.empty()) t += ", multiplier='" + e.multiplier + "'";
	return t + "]\n";
}

}  // namespace

void TARN::wrapDynare(const ModelDescription& model, const std::string& source, std::string prefix,
                      std::string name) {
	std::vector<std::string> problems;
	auto problem = [&](int line, const std::string& where, const std::string& what) {
		std::string position = source + (line > 0 ? ":" + std::to_string(line) : "") + ": ";
		problems.push_back(position + "Dynare export: " + (where.empty() ? "" : where + ": ") + what);
	};

	std::set<std::string> multipliers;
	for (const DescribedObjectiveMultiplier& m : model.objectiveMultipliers) multipliers.insert(m.name);
	DynarePrinter printer(parseInfo, multipliers);

	// How each objective multiplier leaves the model.
	std::map<std::string, DynareScale> scales;
	std::set<int> ratioRows;  // the conditions of a fixed ratio, which leave too
	std::vector<std::string> ratioVariables;
	for (const DescribedObjectiveMultiplier& m : model.objectiveMultipliers) {
		if (m.row < 0) continue;
		const DescribedEquation& row = model.equations[static_cast<size_t>(m.row)];
		DynareScale scale{m.name, false, fixedRatio(printer, row, m.name)};
		if (scale.ratio.empty()) {
			scale.ratioIsVariable = true;
			scale.ratio = m.name + "_ratio";
			if (model.findVariable(scale.ratio) >= 0)
				problem(row.line, row.label, "the ratio variable " + scale.ratio + " would take the name of a model variable");
			ratioVariables.push_back(scale.ratio);
		} else {
			ratioRows.insert(m.row);
		}
		scales[m.name] = scale;
	}

	// The model block.
	std::string block;
	size_t nEquations = 0;
	for (size_t i = 0; i < model.equations.size(); ++i) {
		const DescribedEquation& e = model.equations[i];
		if (ratioRows.count(static_cast<int>(i))) continue;
		auto scale = scales.find(e.scale);
		std::string text = printer.equation(e.item, e.postfix, e.locals, scale == scales.end() ? nullptr : &scale->second);
		for (const std::string& p : printer.problems()) problem(e.line, e.label, p);
		if (printer.occurrences().empty()) problem(e.line, e.label, "the equation holds no variable");
		block += tag(e) + text + ";\n";
		++nEquations;
	}

	// The declarations.
	std::vector<std::string> endogenous, exogenous;
	for (const DescribedVariable& v : model.variables)
		if (v.role != VariableRole::ObjectiveMultiplier) endogenous.push_back(v.name);
	endogenous.insert(endogenous.end(), ratioVariables.begin(), ratioVariables.end());
	if (endogenous.size() != nEquations)
		problem(0, "", "the exported model has " + std::to_string(nEquations) + " equations for " +
		                   std::to_string(endogenous.size()) + " variables");
	for (const DescribedShock& s : model.shocks) exogenous.push_back(s.name);
	std::string externals;
	for (const auto& f : printer.externals()) {
		bool taken = model.findVariable(f.first) >= 0 ||
		             std::count(model.params.begin(), model.params.end(), f.first) ||
		             std::count(exogenous.begin(), exogenous.end(), f.first);
		if (taken)
			problem(0, "", "the function " + f.first +
			                   " must be declared to Dynare, but the model has a symbol of the same name");
		externals += "external_function(name=" + f.first + ", nargs=" + std::to_string(f.second) + ");\n";
	}

	// The shocks: a normal distribution with mean zero has Dynare's meaning.
	std::string deviations;
	for (const DescribedShock& s : model.shocks) {
		std::string where = "shock " + s.name;
		Tree* locals = nullptr;
		for (const DescribedEquation& e : model.equations)
			if (e.className == s.className) locals = e.locals;
		if (s.distribution != "normal" || s.argTrees.size() != 2) {
			problem(s.line, where, "the distribution " + s.distribution + " has no counterpart in Dynare; normal(0, sd) has");
			continue;
		}
		if (!isZero(printer.expression(s.argTrees[0], s.postfix, locals))) {
			problem(s.line, where, "normal(mean, sd) with a mean other than 0 has no counterpart in Dynare");
			continue;
		}
		std::string sd = printer.expression(s.argTrees[1], s.postfix, locals);
		for (const std::string& p : printer.problems()) problem(s.line, where, p);
		if (!printer.occurrences().empty()) problem(s.line, where, "the standard deviation depends on variables");
		deviations += "var " + s.name + "; stderr " + sd + ";\n";
	}

	for (const std::string& p : problems) reportError(p);
	if (!problems.empty()) return;

	std::string base = name.empty() ? "dynare" : name + "_dynare";
	std::string text = "// The model " + source + " for Dynare, written by TARN: include this file, set the\n"
	                   "// parameters, then include " + base + "_shocks.mod.\n"
	                   "var" + nameList(endogenous);
	if (!exogenous.empty()) text += "varexo" + nameList(exogenous);
	if (!model.params.empty()) text += "parameters" + nameList(model.params);
	text += externals + "\nmodel;\n" + block + "end;\n";
	std::string shocks = "// The shocks of " + source + " for Dynare, written by TARN.\nshocks;\n" + deviations + "end;\n";

	writeOutput(prefix + base + ".mod", text);
	writeOutput(prefix + base + "_shocks.mod", shocks);
}
