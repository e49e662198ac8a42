// The Dynare export: <out>_dynare.mod holds the declarations and the model
// block of every equation, <out>_dynare_shocks.mod the shocks block. The
// shocks are a file of their own because Dynare evaluates a standard
// deviation where it stands, after the user has set the parameters.
//
// Every first-order condition of a class instance with an objective
// multiplier mu is a sum of terms mu[k]*f_k; it is exported divided by mu,
// so that mu leaves the model. When the condition of the objective variable
// gives g(t) = mu(t)/mu(t-1) explicitly, as an expression of parameters,
// variables and shocks, the ratios mu[k]/mu[0] are products of g in the
// periods between and that condition leaves with mu; otherwise g becomes
// the variable <mu>_ratio, which that condition determines, starting at 1.

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DynarePrinter.h"
#include "TARN.h"
#include "dynareNames.h"
#include "dynareParameters.h"
#include "dynareUnitRoots.h"
#include "generatedText.h"
#include "temporaries.h"

namespace {

bool isZero(const std::string& text) {
	char* end = nullptr;
	double value = std::strtod(text.c_str(), &end);
	return !text.empty() && end && *end == '\0' && value == 0.0;
}

// " a b c;" with a line break after every ten names.
std::string nameList(const std::vector<std::string>& names) {
	std::string out;
	for (size_t i = 0; i < names.size(); ++i) out += (i > 0 && i % 10 == 0 ? "\n    " : " ") + names[i];
	return out + ";\n";
}

// The tag of an equation: its label, and what it is; `model` is "static"
// or "dynamic" for an equation of one of Dynare's two models only.
std::string tag(const DescribedEquation& e, const std::string& model = "") {
	std::string t = "[" + (model.empty() ? "" : model + ", ");
	const char* separator = "";
	auto field = [&t, &separator](const char* key, const std::string& value) {
		t += separator + std::string(key) + "='" + dynareTagValue(value) + "'";
		separator = ", ";
	};
	field("name", e.label);
	field("class", e.className);
	if (!e.postfix.empty()) field("postfix", e.postfix);
	field("kind", kindName(e.kind));
	if (!e.control.empty()) field("control", e.control);
	if (!e.multiplier.empty()) field("multiplier", e.multiplier);
	return t + "]\n";
}

// What the export cannot express, each positioned in the model file.
struct Findings {
	std::string source;
	std::vector<std::string> texts;
	void add(int line, const std::string& where, const std::string& what) { add({line, 0}, where, what); }
	void add(SourcePosition at, const std::string& where, const std::string& what) {
		std::string position = source + (at.line > 0 ? ":" + std::to_string(at.line) : "") +
		                       (at.line > 0 && at.column > 0 ? ":" + std::to_string(at.column) : "") + ": ";
		texts.push_back(position + "Dynare export: " + (where.empty() ? "" : where + ": ") + what);
	}
};

// How the objective multipliers leave the model: the scale of each, the
// rows that leave with an explicit ratio and the ratio variables that
// replace the others.
struct Normalisation {
	std::map<std::string, DynareScale> scales;
	std::set<int> droppedRows;
	std::vector<std::string> ratioVariables;
};

Normalisation normalise(const ModelDescription& model, DynarePrinter& printer, Findings& findings) {
	Normalisation n;
	std::set<std::string> variables;
	for (const DescribedVariable& v : model.variables) variables.insert(v.name);
	for (const DescribedObjectiveMultiplier& m : model.objectiveMultipliers) {
		if (m.row < 0) continue;
		const DescribedEquation& row = model.equations[static_cast<size_t>(m.row)];
		DynareScale scale = printer.scaleOf(row.item, row.postfix, row.locals, m.name);
		if (scale.form == DynareScale::Variable) {
			if (variables.count(scale.ratio))
				findings.add(row.line, row.label,
				             "the ratio variable " + scale.ratio + " would take the name of a model variable");
			n.ratioVariables.push_back(scale.ratio);
		} else {
			n.droppedRows.insert(m.row);
		}
		n.scales[m.name] = scale;
	}
	return n;
}

// The tagged equations of the model block; `count` is their number. An
// equation that holds a unit root's level in the static model is a pair.
std::string modelBlock(const ModelDescription& model, const Normalisation& n,
                       const std::map<size_t, UnitRootLevel>& levels, DynarePrinter& printer, Findings& findings,
                       size_t& count) {
	std::string block;
	count = 0;
	for (size_t i = 0; i < model.equations.size(); ++i) {
		const DescribedEquation& e = model.equations[i];
		if (n.droppedRows.count(static_cast<int>(i))) continue;
		auto scale = n.scales.find(e.scale);
		std::string text =
		    printer.equation(e.item, e.postfix, e.locals, scale == n.scales.end() ? nullptr : &scale->second);
		for (const std::string& p : printer.problems()) findings.add(e.line, e.label, p);
		if (printer.occurrences().empty()) findings.add(e.line, e.label, "the equation holds no variable");
		auto level = levels.find(i);
		if (level == levels.end()) {
			block += tag(e) + text + ";\n";
		} else {
			const std::string& v = level->second.variable;
			block += tag(e, "static") + v + " = " + level->second.value + ";\n" + tag(e, "dynamic") + text + ";\n";
		}
		++count;
	}
	return block;
}

// The external_function declarations of the functions the equations call.
std::string externalFunctions(const ModelDescription& model, const DynarePrinter& printer, Findings& findings) {
	std::string declarations;
	for (const auto& f : printer.externals()) {
		bool taken = model.findVariable(f.first) >= 0 ||
		             std::count(model.params.begin(), model.params.end(), f.first) ||
		             std::any_of(model.shocks.begin(), model.shocks.end(),
		                         [&f](const DescribedShock& s) { return s.name == f.first; });
		if (taken)
			findings.add(0, "", "the function " + f.first +
			                        " must be declared to Dynare, but the model has a symbol of the same name");
		declarations += "external_function(name=" + f.first + ", nargs=" + std::to_string(f.second) + ");\n";
	}
	return declarations;
}

// The shocks in the order in which the model declares them, which is the
// order that carries meaning for Dynare (it orthogonalises correlated shocks
// in it).
std::vector<const DescribedShock*> declarationOrder(const ModelDescription& model) {
	std::vector<const DescribedShock*> shocks;
	for (const DescribedShock& s : model.shocks) shocks.push_back(&s);
	std::stable_sort(shocks.begin(), shocks.end(),
	                 [](const DescribedShock* a, const DescribedShock* b) { return a->declared < b->declared; });
	return shocks;
}

// The lines of the shocks block: a normal distribution with mean zero has
// Dynare's meaning.
std::string shockDeviations(const ModelDescription& model, DynarePrinter& printer, Findings& findings) {
	std::map<std::string, Tree*> localsOfClass;  // as the class's last equation gives it
	for (const DescribedEquation& e : model.equations) localsOfClass[e.className] = e.locals;
	std::string lines;
	for (const DescribedShock* shock : declarationOrder(model)) {
		const DescribedShock& s = *shock;
		std::string where = "shock " + s.name;
		auto found = localsOfClass.find(s.className);
		Tree* locals = found == localsOfClass.end() ? nullptr : found->second;
		if (s.distribution != "normal" || s.argTrees.size() != 2) {
			findings.add(s.line, where,
			             "the distribution " + s.distribution + " has no counterpart in Dynare; normal(0, sd) has");
			continue;
		}
		if (!isZero(printer.expression(s.argTrees[0], s.postfix, locals))) {
			findings.add(s.line, where, "normal(mean, sd) with a mean other than 0 has no counterpart in Dynare");
			continue;
		}
		std::string sd = printer.expression(s.argTrees[1], s.postfix, locals);
		for (const std::string& p : printer.problems()) findings.add(s.line, where, p);
		if (!printer.occurrences().empty()) findings.add(s.line, where, "the standard deviation depends on variables");
		lines += "var " + s.name + "; stderr " + sd + ";\n";
	}
	return lines;
}

// The model block with every part its equations repeat written once, as a
// model-local variable (#T1 = ...;) before the first equation. The names of
// the model-local variables take a prefix that no name of the model starts
// a number with.
std::string withTemporaries(const std::string& block, const std::vector<std::vector<std::string>>& names) {
	std::string prefix = "T";
	auto taken = [&prefix](const std::string& name) {
		return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
		       name.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
	};
	auto isTaken = [&] {
		for (const std::vector<std::string>& list : names)
			if (std::any_of(list.begin(), list.end(), taken)) return true;
		return false;
	};
	while (isTaken()) prefix += "_";
	Temporaries temporaries(Temporaries::Language::dynare, true, prefix);
	// Lines of the block: tags as they are, equations "lhs = rhs;" by side.
	struct Line {
		bool equation;
		std::string text;  // of any other line
		size_t lhs, rhs;
	};
	std::vector<Line> lines;
	for (size_t from = 0; from < block.size();) {
		size_t end = block.find('\n', from);
		std::string line = block.substr(from, end - from);
		from = end + 1;
		const size_t equals = line.find(" = ");
		if (line.empty() || line[0] == '[' || equals == std::string::npos || line.back() != ';') {
			lines.push_back({false, line, 0, 0});
			continue;
		}
		const size_t lhs = temporaries.add(line.substr(0, equals));
		lines.push_back({true, "", lhs, temporaries.add(line.substr(equals + 3, line.size() - equals - 4))});
	}
	temporaries.decide();
	std::string out = temporaries.definitions();
	for (const Line& l : lines)
		out += (l.equation ? temporaries.text(l.lhs) + " = " + temporaries.text(l.rhs) + ";" : l.text) + "\n";
	return out;
}

}  // namespace

void TARN::wrapDynare(const ModelDescription& model, const std::string& source, std::string prefix,
                      std::string name) {
	Findings findings{source, {}};
	std::set<std::string> multipliers;
	for (const DescribedObjectiveMultiplier& m : model.objectiveMultipliers) multipliers.insert(m.name);
	DynarePrinter printer(parseInfo, multipliers);

	Normalisation normalisation = normalise(model, printer, findings);
	auto problem = [&findings](int line, const std::string& where, const std::string& what) {
		findings.add(line, where, what);
	};
	std::map<std::string, std::string> ratios;
	for (const auto& [multiplier, scale] : normalisation.scales)
		if (scale.form == DynareScale::Variable) ratios[multiplier] = scale.ratio;
	const std::map<size_t, UnitRootLevel> levels =
	    unitRootLevels(model, normalisation.droppedRows, ratios, printer, problem);
	size_t nEquations = 0;
	std::string block = modelBlock(model, normalisation, levels, printer, findings, nEquations);
	std::vector<std::string> endogenous;
	for (const DescribedVariable& v : model.variables)
		if (v.role != VariableRole::ObjectiveMultiplier) endogenous.push_back(v.name);
	endogenous.insert(endogenous.end(), normalisation.ratioVariables.begin(), normalisation.ratioVariables.end());
	if (endogenous.size() != nEquations)
		findings.add(0, "", "the exported model has " + std::to_string(nEquations) + " equations for " +
		                        std::to_string(endogenous.size()) + " variables");
	DynareParameters parameters = exportParameters(model, printer, endogenous, problem);
	endogenous.insert(endogenous.end(), parameters.variables.begin(), parameters.variables.end());
	std::vector<std::string> exogenous;
	for (const DescribedShock* s : declarationOrder(model)) exogenous.push_back(s->name);
	std::string externals = externalFunctions(model, printer, findings);
	std::string deviations = shockDeviations(model, printer, findings);
	DynareNames declared = exportedNames(model);
	declared.variables.insert(declared.variables.end(), normalisation.ratioVariables.begin(),
	                          normalisation.ratioVariables.end());
	checkDynareNames(model, declared,
	                 [&findings](SourcePosition at, const std::string& what) { findings.add(at, "", what); });

	for (const std::string& f : findings.texts) reportError(f);
	if (!findings.texts.empty()) return;
	Findings guessed{source, {}};
	for (const auto& [row, level] : levels)
		if (!level.given)
			guessed.add(model.firstWritten(level.variable), "",
			            "no equation of the steady state determines " + level.variable +
			                " (a unit root): Dynare's steady state holds it at 1; give its level in the initial block");
	for (const std::string& w : guessed.texts) reportWarning(w);

	std::string base = name.empty() ? "dynare" : name + "_dynare";
	std::string text = "// The model " + commentText(source) + " for Dynare, written by TARN: include this file, set the\n"
	                   "// parameters, then include " + base + "_shocks.mod.\n"
	                   "var" + nameList(endogenous);
	if (!exogenous.empty()) text += "varexo" + nameList(exogenous);
	if (!parameters.declared.empty()) text += "parameters" + nameList(parameters.declared);
	if (compactOutput) {
		std::vector<std::string> functions;
		for (const auto& f : printer.externals()) functions.push_back(f.first);
		block = withTemporaries(block, {endogenous, exogenous, parameters.declared, parameters.locals, functions});
	}
	text += parameters.assignments + externals + "\nmodel;\n" + parameters.localVariables + block +
	        parameters.equations + "end;\n";
	// Dynare starts a variable at 0 unless an initval block says otherwise;
	// a ratio of multipliers is a discount factor, near 1. A later initval
	// block that names it replaces the start.
	if (!normalisation.ratioVariables.empty()) {
		text += "initval;\n";
		for (const std::string& ratio : normalisation.ratioVariables) text += "  " + ratio + " = 1;\n";
		text += "end;\n";
	}
	text += parameters.initval;
	writeOutput(prefix + base + ".mod", text);
	// Dynare rejects an empty shocks block.
	writeOutput(prefix + base + "_shocks.mod",
	            "// The shocks of " + commentText(source) + " for Dynare, written by TARN.\n" +
	                (deviations.empty() ? "" : "shocks;\n" + deviations + parameters.correlations + "end;\n"));
}
