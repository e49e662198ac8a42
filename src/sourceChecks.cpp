// The model checks that read the parsed model: names in two roles, shocks,
// functions and distributions; and per class its controls, multipliers,
// definitions and equations.

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TARN.h"
#include "modelChecks.h"
#include "parsedModel.h"

namespace {

using TT = TARNTokenTypes;
using Part = ParsedModel::Part;
using Use = ParsedModel::Use;
using UsesByName = std::map<std::string, std::vector<const Use*>>;

bool inEquation(Part p) { return p == Part::objective || p == Part::constraint || p == Part::definition; }
bool inLagrangian(Part p) { return p == Part::objective || p == Part::constraint; }

bool isWholeNumber(const Tree* t) {
	if (!t || t->ttype != TT::NUMBER || !t->text || !*t->text) return false;
	for (const char* c = t->text; *c; ++c)
		if (*c < '0' || *c > '9') return false;
	return true;
}

// Whether a function call has one argument, a whole number or its negative;
// `index` gets it as a time index is written ("-1", "2").
bool timeIndexArgument(const Tree* call, std::string& index) {
	const Tree* args = call->down->right;
	const Tree* arg = args ? args->down : nullptr;
	if (!arg || arg->right) return false;
	const bool negative = arg->ttype == TT::SIGN_MINUS;
	const Tree* number = negative ? arg->down : arg;
	if (!isWholeNumber(number)) return false;
	std::string digits = number->text;
	digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
	index = (negative && digits != "0" ? "-" : "") + digits;
	return true;
}

// "current value", "value one period behind", "value 2 periods ahead".
std::string periodsAway(const std::string& index) {
	if (index == "0") return "current value";
	const bool behind = index[0] == '-';
	const std::string n = behind ? index.substr(1) : index;
	return "value " + (n == "1" ? std::string("one period") : n + " periods") + (behind ? " behind" : " ahead");
}

}  // namespace

void ModelChecks::checkSource(int modelHandle) {
	Tree* parsed = tree(modelHandle);
	if (!parsed || parsed->ttype != TT::MODEL) return;
	const ParsedModel m(parsed);
	noteFirstUses(m);
	noteNames(m);
	checkNames(m);
	checkClasses(m);
}

void ModelChecks::noteFirstUses(const ParsedModel& m) {
	auto note = [this](const std::string& name, const Tree* node) {
		const SourcePosition at = model.sourcePositions.of(node);
		auto known = firstUse.find(name);
		if (known == firstUse.end() || precedes(at, known->second)) firstUse[name] = at;
	};
	for (const Use& u : m.uses) note(u.name, u.node);
	for (const ParsedModel::Class& c : m.classes)
		for (Tree* s = c.shocks->down; s; s = s->right) note(s->down->text, s);
}

void ModelChecks::checkNames(const ParsedModel& m) {
	UsesByName vars, params, funcs;
	for (const Use& u : m.uses) {
		UsesByName& list = u.node->ttype == TT::VAR_CALL ? vars : u.node->ttype == TT::PARAM_CALL ? params : funcs;
		list[u.name].push_back(&u);
	}
	std::map<std::string, Tree*> shocks;  // the first declaration of each
	for (const ParsedModel::Class& c : m.classes)
		for (Tree* s = c.shocks->down; s; s = s->right) {
			Tree*& first = shocks[s->down->text];
			if (!first || before(s, first)) first = s;
		}
	auto earliest = [this](const std::vector<const Use*>& uses) {
		const Use* first = uses.front();
		for (const Use* u : uses)
			if (before(u->node, first->node)) first = u;
		return first->node;
	};

	// A bare name is a parameter, whatever the name is elsewhere; within a
	// class, or when neither takes a postfix, it is the same name.
	for (const auto& [name, bare] : params) {
		auto asVar = vars.find(name);
		if (shocks.count(name) || asVar == vars.end()) continue;
		std::set<size_t> varClasses;
		bool globalVar = false;
		for (const Use* v : asVar->second) {
			varClasses.insert(v->cls);
			globalVar = globalVar || m.scope(name, v->cls, true) < 0;
		}
		std::vector<const Use*> clashes;
		for (const Use* p : bare)
			if (varClasses.count(p->cls) || (globalVar && m.scope(name, p->cls, false) < 0)) clashes.push_back(p);
		if (!clashes.empty())
			find(earliest(clashes), name + " is a variable elsewhere (" + name + "[]) but stands here without a time " +
			                            "index, which makes it a parameter");
	}

	for (const auto& [name, declaration] : shocks) {
		auto indexed = vars.find(name);
		if (indexed != vars.end())
			find(earliest(indexed->second), "shock " + name + " is used with a time index: a shock is written bare (" +
			                                    name + "); for its past values define a variable, e.g. e[] = " + name +
			                                    ", and use e[-1]");
		bool used = false;
		auto bare = params.find(name);
		if (bare != params.end())
			for (const Use* u : bare->second) used = used || inEquation(u->part);
		if (!used) find(declaration, "shock " + name + " is declared but used in no equation");
	}

	// The stages cannot compile a function they do not know. Called with a
	// whole number, as k(-1), it is most likely a variable written with the
	// time index of other modelling languages.
	for (const auto& [name, calls] : funcs) {
		if (model.find_function(name.c_str()) >= 0) continue;
		const Use* dated = nullptr;
		std::string index;
		for (const Use* call : calls) {
			std::string i;
			if (timeIndexArgument(call->node, i) && (!dated || before(call->node, dated->node))) {
				dated = call;
				index = i;
			}
		}
		if (!dated) {
			find(earliest(calls), "unknown function " + name + ": it is not one of the predefined functions",
			     Severity::error);
			continue;
		}
		const std::string write = name + "[" + (index == "0" ? "" : index) + "] for its " + periodsAway(index);
		find(dated->node,
		     vars.count(name) ? name + " is a variable: write " + write
		                      : "unknown function " + name + ": if " + name + " is a variable, write " + write,
		     Severity::error);
	}

	for (const ParsedModel::Class& c : m.classes)
		for (Tree* s = c.shocks->down; s; s = s->right) {
			Tree* distribution = s->down->right;
			const std::string kind = distribution->down->text;
			if (kind != "normal")
				find(distribution, "shock " + std::string(s->down->text) + " has the distribution " + kind +
				                       ": the toolbox and the Dynare export understand only normal(mean, sd)");
		}
}

// Where the variables of the model stand, for the checks of each class.
struct ModelChecks::VariableIndex {
	// What makes a name a variable besides being a multiplier: a declaration
	// as a control or objective variable, the left-hand side of a
	// definition, or an occurrence in an objective or a constraint.
	struct Occurrence {
		const Tree* node;
		int scope;
		size_t cls;
		bool inLagrangian;  // an occurrence in an objective or a constraint
	};
	std::map<std::string, std::vector<Occurrence>> variables;
	// The scopes in which a name occurs in an equation.
	std::map<std::string, std::set<int>> usedIn;
	// The variable uses of each class.
	std::vector<std::vector<const Use*>> byClass;

	explicit VariableIndex(const ParsedModel& m) : byClass(m.classes.size()) {
		// A locals block only makes names local: listing a multiplier there
		// declares no variable.
		std::set<const Tree*> notVariables;
		for (const ParsedModel::Class& c : m.classes) {
			notVariables.insert(c.objectiveMultiplier);
			for (Tree* k = c.constraints->down; k; k = k->right) notVariables.insert(k->down->right);
			for (Tree* l = c.locals->down; l; l = l->right) notVariables.insert(l);
		}
		for (const Use& u : m.uses) {
			if (u.node->ttype != TT::VAR_CALL) continue;
			byClass[u.cls].push_back(&u);
			const int scope = m.scope(u.name, u.cls, true);
			if (u.part != Part::declaration) usedIn[u.name].insert(scope);
			if (inLagrangian(u.part) || (u.part == Part::declaration && !notVariables.count(u.node)))
				variables[u.name].push_back({u.node, scope, u.cls, inLagrangian(u.part)});
		}
		for (size_t cls = 0; cls < m.classes.size(); ++cls)
			for (Tree* d = m.classes[cls].definitions->down; d; d = d->right)
				if (Tree* v = ParsedModel::definedVariable(d)) {
					const std::string name = ParsedModel::nameOf(v);
					variables[name].push_back({v, m.scope(name, cls, true), cls, false});
				}
	}
};

void ModelChecks::checkClasses(const ParsedModel& m) {
	if (m.classes.empty()) {
		find(SourcePosition(), "the model has no classes");
		return;
	}
	const VariableIndex index(m);
	for (size_t cls = 0; cls < m.classes.size(); ++cls) {
		const ParsedModel::Class& c = m.classes[cls];
		checkMultipliers(m, cls, index);
		if (c.objectiveVar) {
			if (!c.objectiveEq && !c.constraints->down && !c.definitions->down)
				find(c.node, "class " + c.name + " has no equations");
			checkControls(m, cls, index);
			continue;
		}
		// Without an objective there is no Lagrangian: no conditions, and the
		// constraints are not part of the model.
		if (c.controls->down)
			find(c.node, "class " + c.name + " has controls but no objective: they get no first-order conditions");
		if (c.constraints->down)
			find(c.node, "class " + c.name + " has constraints but no objective: its constraints are dropped");
		else if (!c.definitions->down)
			find(c.node, "class " + c.name + " has no equations");
	}
}

void ModelChecks::checkMultipliers(const ParsedModel& m, size_t cls, const VariableIndex& index) {
	const ParsedModel::Class& c = m.classes[cls];
	std::vector<Tree*> multipliers;
	if (c.objectiveMultiplier) multipliers.push_back(c.objectiveMultiplier);
	for (Tree* k = c.constraints->down; k; k = k->right) multipliers.push_back(k->down->right);
	for (Tree* mult : multipliers) {
		const std::string name = ParsedModel::nameOf(mult);
		const int scope = m.scope(name, cls, true);
		const Tree* clash = nullptr;
		auto named = index.variables.find(name);
		// Another class may take the multiplier as given: a household's
		// marginal utility discounts a firm's profits.
		if (named != index.variables.end())
			for (const VariableIndex::Occurrence& o : named->second)
				if (o.scope == scope && (!o.inLagrangian || o.cls == cls) && (!clash || before(o.node, clash)))
					clash = o.node;
		if (clash)
			find(mult, "multiplier " + name + " of class " + c.name + " is also a variable of the model (line " +
			               std::to_string(model.sourcePositions.of(clash).line) +
			               "): give the multiplier a name of its own");
	}
}

// The controls of a class with an objective, the objective variable among
// them: each needs an occurrence at a period in the Lagrangian, each
// constraint a control, and a definition from the controls that the
// Lagrangian holds stays given to the class.
void ModelChecks::checkControls(const ParsedModel& m, size_t cls, const VariableIndex& index) {
	const ParsedModel::Class& c = m.classes[cls];
	const std::string inClass = " of class " + c.name;
	std::vector<Tree*> controls;
	for (Tree* v = c.controls->down; v; v = v->right) controls.push_back(v);
	controls.push_back(c.objectiveVar);
	std::set<std::string> controlNames;
	for (Tree* v : controls) controlNames.insert(ParsedModel::nameOf(v));
	auto controlsIn = [&](Tree* t) {
		std::vector<Tree*> vs;
		ParsedModel::variablesIn(t, vs);
		std::set<std::string> out;
		for (Tree* v : vs)
			if (controlNames.count(ParsedModel::nameOf(v)) && ParsedModel::atPeriod(v)) out.insert(ParsedModel::nameOf(v));
		return out;
	};
	std::set<std::string> inLagrangian, atPeriodInLagrangian;
	for (const Use* u : index.byClass[cls]) {
		if (!::inLagrangian(u->part)) continue;
		inLagrangian.insert(u->name);
		if (ParsedModel::atPeriod(u->node)) atPeriodInLagrangian.insert(u->name);
	}

	for (Tree* v : controls) {
		const std::string name = ParsedModel::nameOf(v);
		if (atPeriodInLagrangian.count(name)) continue;
		const std::string role = (v == c.objectiveVar ? "objective variable " : "control ") + name + inClass;
		auto used = index.usedIn.find(name);
		if (used != index.usedIn.end() && used->second.count(m.scope(name, cls, true)))
			find(v, role + " does not occur in its objective or constraints: it has no first-order condition");
		else
			find(v, role + " is declared but used nowhere");
	}

	for (Tree* k = c.constraints->down; k; k = k->right) {
		const std::string name = ParsedModel::nameOf(k->down->right);
		if (controlsIn(k->down).empty())
			find(k->down->right, "the constraint of multiplier " + name + " holds no control" + inClass + ": " + name +
			                         " occurs in no first-order condition");
	}

	for (Tree* d = c.definitions->down; d; d = d->right) {
		Tree* v = ParsedModel::definedVariable(d);
		if (!v) continue;
		const std::string defined = ParsedModel::nameOf(v);
		if (controlNames.count(defined) || !inLagrangian.count(defined)) continue;
		const std::set<std::string> from = controlsIn(d->down->down->right);
		if (!from.empty())
			find(v, defined + " is defined from controls" + inClass + " (" + joined(from) +
			            ") and occurs in its objective or constraints: the class takes " + defined +
			            " as given, so its first-order conditions miss that channel; to let the class internalise "
			            "it, make the definition a constraint with a multiplier");
	}
}
