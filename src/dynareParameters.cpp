/*
 * Turns the parameters, calibration targets, shock correlations and starting values of a model
 * into pieces of Dynare text. It first collects the names known only after the steady state is
 * solved, and that set decides which parameters are declared and which standard deviations are
 * refused. Expressions go through the shared printer, whose problems are read right after each
 * print and passed on with the line they concern. The calibrated parameters gathered on the way
 * are needed again at the end, for the initval block.
 */
#include "dynareParameters.h"

#include <map>
#include <set>

#include "CModelDescription.h"
#include "CTree.h"
#include "DynarePrinter.h"
#include "TARNTokenTypes.hpp"
#include "exprParts.h"
#include "generatedText.h"
#include "matlabText.h"

namespace {

using TT = TARNTokenTypes;

// The target as an equation of the static model, where a steady-state value
// x[inf] is the variable itself.
Tree* staticCopy(Tree* t) {
	// Builds new nodes throughout, so the model's own equation keeps its x[inf]. A call whose time
	// is not an integer is rewritten as the variable at T; one with an integer time is copied with
	// its time as it stands.
	Tree* copy = new Tree(t->ttype, t->text);
	if (t->ttype == TT::VAR_CALL && !exprParts::timeValue(t->down->right).isInt()) {
		copy->addChild(new Tree(TT::ID, t->down->text));
		copy->addChild(new Tree(TT::TIME, "T"));
		return copy;
	}
	for (Tree* c = t->down; c; c = c->right) copy->addChild(staticCopy(c));
	return copy;
}

// The names of the parameters in e.
void parametersOf(const Tree* e, std::set<std::string>& out) {
	if (!e) return;
	if (e->ttype == TT::PARAM_CALL) out.insert(e->down->text);
	for (const Tree* c = e->down; c; c = c->right) parametersOf(c, out);
}

}  // namespace

DynareParameters exportParameters(
    const ModelDescription& model, DynarePrinter& printer, const std::vector<std::string>& endogenous,
    const std::function<void(int line, const std::string& where, const std::string& what)>& problem) {
	DynareParameters out;
	// What Dynare knows only once it has solved the steady state.
	std::set<std::string> solved;
	// Holds the calibrated parameters and the derived ones that depend on them.
	for (const DescribedParameter& p : model.parameters)
		if (p.kind == ParameterKind::Calibrated || p.followsCalibration) solved.insert(p.name);

	// The problems must be fetched before the printer is used again, so that they are reported
	// under this expression's line and name.
	auto print = [&](Tree* e, int line, const std::string& where) {
		std::string text = printer.expression(e, "", nullptr);
		for (const std::string& p : printer.problems()) problem(line, where, p);
		return text;
	};
	for (const DescribedParameter& p : model.parameters) {
		// A skipped parameter is no Dynare parameter: it is added below as a variable or a
		// model-local one.
		if (solved.count(p.name)) continue;
		out.declared.push_back(p.name);
		// All values are written before the loop over derivedOrder, so a derived parameter finds
		// them assigned. Other declared kinds get no assignment here: the derived ones follow
		// below, and an input is only declared.
		if (p.kind == ParameterKind::Value)
			out.assignments += p.name + " = " + print(p.expression, p.line, "parameter " + p.name) + ";\n";
	}
	for (size_t i : model.derivedOrder) {
		const DescribedParameter& p = model.parameters[i];
		// With theta calibrated, phi = 1/theta becomes "#phi = 1/theta;" in the model block, while
		// a derived parameter that reads only plain values goes to the assignments.
		std::string& lines = p.followsCalibration ? out.localVariables : out.assignments;
		if (p.followsCalibration) out.locals.push_back(p.name);
		lines += (p.followsCalibration ? "#" : "") + p.name + " = " +
		         print(p.expression, p.line, "parameter " + p.name) + ";\n";
	}

	for (const DescribedCalibration& c : model.calibration) {
		const std::string where = "calibration of " + c.parameter;
		out.variables.push_back(c.parameter);
		std::string target = printer.equation(staticCopy(c.equation), "", nullptr, nullptr);
		for (const std::string& p : printer.problems()) problem(c.line, where, p);
		const std::string tags = "name='" + dynareTagValue("calibration " + c.parameter) +
		                         "', kind='calibration', parameter='" + dynareTagValue(c.parameter) + "'";
		// Each calibrated parameter adds one variable and one equation to both the static and the
		// dynamic model, which keeps their counts of equations and unknowns balanced.
		out.equations += "[static, " + tags + "]\n" + target + ";\n" + "[dynamic, " + tags + "]\n" + c.parameter +
		                 " = steady_state(" + c.parameter + ");\n";
	}

	// Dynare sets the standard deviations before it solves anything.
	for (const DescribedShock& s : model.shocks) {
		// A set, so a parameter read several times by one shock is reported once.
		std::set<std::string> read;
		for (Tree* a : s.argTrees) parametersOf(a, read);
		for (const std::string& name : read)
			if (solved.count(name))
				problem(s.line, "shock " + s.name,
				        "the standard deviation reads " + name +
				            ", which follows from the calibration: Dynare sets a standard deviation before it "
				            "solves the steady state");
	}

	for (const DescribedCorrelation& c : model.correlations)
		out.correlations += "corr " + c.first + ", " + c.second + " = " + numberText(c.value) + ";\n";

	// The starting values of the toolbox: the initial block's, the
	// calibrated parameters' own, 1 for every other variable.
	if (!model.initial.empty() || !model.calibration.empty()) {
		std::map<std::string, std::string> start;
		for (const DescribedInitial& i : model.initial) start[i.name] = print(i.expression, i.line, "initial " + i.name);
		// Runs after the initial block, so a calibrated parameter's own expression replaces an
		// entry of the same name; without an expression it keeps that entry or falls back to 1.
		for (const DescribedParameter& p : model.parameters)
			if (p.kind == ParameterKind::Calibrated && p.expression)
				start[p.name] = print(p.expression, p.line, "parameter " + p.name);
		out.initval = "initval;\n";
		std::vector<std::string> all = endogenous;
		all.insert(all.end(), out.variables.begin(), out.variables.end());
		// Only the exported variables get a line: an initial value for any other name is still
		// printed above, and its problems reported, but it does not reach the block.
		for (const std::string& v : all) {
			auto given = start.find(v);
			out.initval += "  " + v + " = " + (given == start.end() ? "1" : given->second) + ";\n";
		}
		out.initval += "end;\n";
	}
	return out;
}
