/*
 * Turns the entries of a parameters block, with its correlations and starting values, into the
 * parameter part of a model description that already holds variables, shocks and model parameters.
 * ParameterDescriber runs a fixed series of steps over the parsed entries. Name checks come first,
 * then one list of parameters with what their values read, then an evaluation order and a
 * reachability test that both follow those reads. Problems are collected as positioned findings
 * while the steps continue, and they are sorted and printed at the end. Any error makes the result
 * false, while warnings alone do not.
 */
#include "describeParameters.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "TARN.h"
#include "exprParts.h"
#include "extensionBlocks.h"

namespace {

using TT = TARNTokenTypes;

// Visits every node below `root`, parents first, without recursion:
// expressions may be nested very deeply.
void forEachNode(const Tree* root, const std::function<void(const Tree*)>& visit) {
	std::vector<const Tree*> open;
	if (root) open.push_back(root);
	while (!open.empty()) {
		const Tree* t = open.back();
		open.pop_back();
		visit(t);
		std::vector<const Tree*> children;
		for (const Tree* c = t->down; c; c = c->right) children.push_back(c);
		// Pushed in reverse so that the first child is on top of the stack. Nodes are then visited
		// left to right as written, which fixes the order of the names that reads() returns.
		open.insert(open.end(), children.rbegin(), children.rend());
	}
}

// `call` must not be null; a node without a named first child gives the empty string.
const char* nameOf(const Tree* call) { return call->down && call->down->text ? call->down->text : ""; }

// The time index is the second child of a variable call. Whatever is not an integer there counts
// as [inf], so x[0] or x[-1] fails this test.
bool atSteadyState(const Tree* var) { return !exprParts::timeValue(var->down ? var->down->right : nullptr).isInt(); }

// The number an expression of numbers stands for; false for anything else.
bool evaluate(const Tree* t, double& value) {
	// The null test also rejects an operator whose second operand is absent. `value` is written
	// only on success. For example, -(1/2) evaluates 1 and 2, divides to 0.5 and negates to -0.5.
	if (!t) return false;
	double a = 0, b = 0;
	switch (t->ttype) {
		case TT::INT:
		case TT::NUMBER: value = std::strtod(t->text, nullptr); return true;
		case TT::SIGN_MINUS:
			if (!evaluate(t->down, a)) return false;
			value = -a;
			return true;
		case TT::PLUS:
		case TT::MINUS:
		case TT::MULT:
		case TT::DIV:
		case TT::POWER:
			if (!t->down || !evaluate(t->down, a) || !evaluate(t->down->right, b)) return false;
			value = t->ttype == TT::PLUS    ? a + b
			        : t->ttype == TT::MINUS ? a - b
			        : t->ttype == TT::MULT  ? a * b
			        : t->ttype == TT::DIV   ? a / b
			                                : std::pow(a, b);
			return true;
		default: return false;
	}
}

// Keeps the order of first appearance, which a set would lose.
void appendOnce(std::vector<std::string>& list, const std::string& name) {
	if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

std::string lineText(int line) { return std::to_string(line); }

}  // namespace

// Describes the parameters without a parameters block: the names come from the model's own list,
// so each is marked used and keeps its place. listParameters later replaces such a list as a
// whole.
std::vector<DescribedParameter> inputParameters(const std::vector<std::string>& params) {
	std::vector<DescribedParameter> inputs;
	for (const std::string& name : params) {
		DescribedParameter p;
		p.name = name;
		p.used = true;
		inputs.push_back(p);
	}
	return inputs;
}

// The name sets are taken from `out` once, here, so its variables, shocks and objective
// multipliers must be filled in before construction. A multiplier named lambda adds lambda_ratio,
// a name that only the initial block may use.
ParameterDescriber::ParameterDescriber(TARN& model, const ExtensionBlocks& blocks, ModelDescription& out)
    : model(model), blocks(blocks), out(out) {
	for (const DescribedVariable& v : out.variables) variables.insert(v.name);
	for (const DescribedShock& s : out.shocks) shocks.insert(s.name);
	for (const DescribedObjectiveMultiplier& m : out.objectiveMultipliers) ratios.insert(m.name + "_ratio");
}

SourcePosition ParameterDescriber::at(const Tree* node) const { return blocks.positions.of(node); }

// The order matters: checkNames fills entryOf, listParameters needs it and fills the list and
// positions that the ordering and the calibration check look up, and report must come last to see
// every finding. No step stops the others, so one run shows all errors together.
bool ParameterDescriber::describe() {
	checkNames();
	listParameters();
	orderDerived();
	checkCalibrated();
	describeCorrelations();
	describeInitial();
	warnUnused();
	report();
	return errors.empty();
}

// A name is given once, and names no variable or shock of the model.
void ParameterDescriber::checkNames() {
	for (size_t i = 0; i < blocks.parameters.size(); ++i) {
		const ParameterEntry& e = blocks.parameters[i];
		// emplace keeps the first entry of a name, so later lookups through entryOf never see a
		// repeated one.
		auto first = entryOf.emplace(e.name, i);
		if (!first.second)
			error(e.at, "parameter " + e.name + " is given twice (first at line " +
			                lineText(blocks.parameters[first.first->second].at.line) + ")");
		if (variables.count(e.name)) error(e.at, e.name + " is a variable of the model, not a parameter");
		if (shocks.count(e.name)) error(e.at, e.name + " is a shock of the model, not a parameter");
	}
}

// Returns the distinct parameter names in `e`, in order of appearance, and none for a null
// expression. It also records an error for whatever the expression may not hold, so a second call
// on the same expression would repeat those messages. Names of variables and shocks are reported
// and left out of the result.
std::vector<std::string> ParameterDescriber::reads(const Tree* e, const ParameterEntry& entry, bool target) {
	std::vector<std::string> names;
	const std::string what =
	    target ? "the target of calibrated parameter " + entry.name : "the value of parameter " + entry.name;
	bool reported = false;  // one message per expression for what it may not hold at all
	forEachNode(e, [&](const Tree* t) {
		switch (t->ttype) {
			case TT::PARAM_CALL: {
				const std::string name = nameOf(t);
				if (variables.count(name))
					error(at(t), target ? name + " is a variable of the model: write " + name +
					                          "[inf] for its steady-state value"
					                    : name + " is a variable of the model: " + what + " cannot hold it");
				else if (shocks.count(name))
					error(at(t), name + " is a shock of the model: " + what + " cannot hold it");
				else
					appendOnce(names, name);
				break;
			}
			case TT::VAR_CALL: {
				const std::string name = nameOf(t);
				if (!target)
					error(at(t), what + " holds the variable " + name +
					                 ": only a calibration target holds variables, at [inf]");
				else if (!variables.count(name))
					error(at(t), name + " is no variable of the model");
				else if (!atSteadyState(t))
					error(at(t), what + " holds " + name +
					                 " at a time index other than [inf]: a target holds steady-state values, " + name +
					                 "[inf]");
				break;
			}
			case TT::FUNC_CALL:
				if (model.find_function(nameOf(t)) < 0) error(at(t), std::string("unknown function ") + nameOf(t));
				break;
			case TT::EXP_CALL:
			case TT::LITERAL_diff:
				if (!reported)
					error(target ? entry.targetAt : entry.at, what + " may hold only numbers, parameters, functions" +
					                 (target ? std::string(" and steady-state values x[inf]") : std::string()));
				reported = true;
				break;
			default: break;
		}
	});
	return names;
}

// The model's parameters in its order, then the block's own names, then
// the names the block reads and nothing gives.
void ParameterDescriber::listParameters() {
	std::vector<DescribedParameter> list;
	std::map<std::string, size_t> listed;
	// The first call for a name wins, so the model's parameters must be added before the block's
	// for `used` to be right. The early return also keeps the value of an entry from being read,
	// and its errors from being recorded, twice.
	auto add = [&](const std::string& name, bool used) {
		if (listed.count(name)) return;
		DescribedParameter p;
		p.name = name;
		p.used = used;
		auto entry = entryOf.find(name);
		if (entry != entryOf.end()) {
			const ParameterEntry& e = blocks.parameters[entry->second];
			p.line = e.at.line;
			out.noteWritten(name, e.at);
			// A starting value 0.9 with target text T gives "0.9 : T"; without a starting value it
			// is ": T".
			p.definition = e.calibrated ? e.valueText + (e.valueText.empty() ? "" : " ") + ": " + e.targetText
			                            : e.valueText;
			p.expression = e.value;
			if (e.calibrated) {
				p.kind = ParameterKind::Calibrated;
				// Any name found here is an error and is not stored in p.reads. A calibrated
				// parameter therefore has no dependencies, and the walks along reads end at it.
				for (const std::string& read : reads(e.value, e, false))
					error(e.at, "the starting value of calibrated parameter " + e.name +
					                " must be a number, not an expression of " + read);
				if (e.value) p.value = matlab(e.value);
			} else {
				p.reads = reads(e.value, e, false);
				// Whether names are read decides the kind: 1/(1+0.05) is a Value and gets its
				// MATLAB text at once, while 2*beta is Derived and has to wait for its place in
				// derivedOrder.
				p.kind = p.reads.empty() ? ParameterKind::Value : ParameterKind::Derived;
				if (p.kind == ParameterKind::Value) p.value = matlab(e.value);
			}
		}
		listed[name] = list.size();
		list.push_back(p);
	};
	for (const std::string& name : out.params) add(name, true);
	for (const ParameterEntry& e : blocks.parameters) add(e.name, false);
	// Names read by targets or values but given nowhere still get an entry. After this each name
	// in a reads list has a position in out.parameters, which orderDerived and checkCalibrated
	// rely on. add() ignores the names already listed.
	std::vector<std::string> unknown;
	for (const ParameterEntry& e : blocks.parameters)
		if (e.calibrated) {
			for (const std::string& name : reads(e.target, e, true)) appendOnce(unknown, name);
			out.calibration.push_back({e.name, e.targetText, e.target, e.at.line});
		}
	for (const DescribedParameter& p : list)
		for (const std::string& name : p.reads) appendOnce(unknown, name);
	for (const std::string& name : unknown) add(name, false);
	out.parameters = list;
	listedAt = listed;
}

// Each derived parameter after those it reads; a cycle is an error that
// names it.
void ParameterDescriber::orderDerived() {
	// A depth-first walk: `open` marks a parameter whose reads are still being visited, so meeting
	// it again means a cycle. `path` holds the open ones from the outermost inwards.
	enum class State { unseen, open, done };
	std::vector<State> state(out.parameters.size(), State::unseen);
	std::vector<size_t> path;
	bool cycle = false;
	std::function<void(size_t)> visit = [&](size_t i) {
		DescribedParameter& p = out.parameters[i];
		// Only derived parameters are ordered; values and calibrated ones end the walk. After the
		// first cycle all further visits return at once, so a single cycle is reported.
		if (cycle || p.kind != ParameterKind::Derived || state[i] == State::done) return;
		if (state[i] == State::open) {
			// The path may start before the cycle, so the names are taken from the repeated
			// parameter on. If c reads a, a reads b and b reads a, the path is c, a, b and the
			// message says "a -> b -> a".
			auto from = std::find(path.begin(), path.end(), i);
			std::string names;
			for (auto k = from; k != path.end(); ++k) names += out.parameters[*k].name + " -> ";
			const ParameterEntry& first = blocks.parameters[entryOf.at(p.name)];
			error(first.at, "derived parameters depend on each other in a cycle: " + names + p.name);
			cycle = true;
			return;
		}
		state[i] = State::open;
		path.push_back(i);
		for (const std::string& name : p.reads) visit(parameterAt(name));
		path.pop_back();
		state[i] = State::done;
		if (cycle) return;
		// All parameters read here have been visited, so their followsCalibration flags are final
		// and the flag passes along chains of any length.
		for (const std::string& name : p.reads) {
			const DescribedParameter& read = out.parameters[parameterAt(name)];
			if (read.kind == ParameterKind::Calibrated || read.followsCalibration) p.followsCalibration = true;
		}
		out.derivedOrder.push_back(i);
	};
	// Starting in the block's order keeps that order wherever the dependencies allow it.
	for (const ParameterEntry& e : blocks.parameters) visit(parameterAt(e.name));
}

// A calibrated parameter must reach the model's equations, directly or
// through derived parameters, or its target cannot determine it.
void ParameterDescriber::checkCalibrated() {
	// Walks from the model's parameters along reads. If the model uses delta and delta is 2*alpha,
	// a calibrated alpha is reached. Being read only by another parameter's target does not count.
	std::set<std::string> reached;
	std::vector<std::string> open(out.params.begin(), out.params.end());
	while (!open.empty()) {
		const std::string name = open.back();
		open.pop_back();
		// Visiting a name once also ends the walk when the derived parameters form a cycle, since
		// this step runs even after that error.
		if (!reached.insert(name).second) continue;
		const DescribedParameter& p = out.parameters[parameterAt(name)];
		open.insert(open.end(), p.reads.begin(), p.reads.end());
	}
	for (size_t i = 0; i < blocks.parameters.size(); ++i) {
		const ParameterEntry& e = blocks.parameters[i];
		// The last condition limits the message to the first entry of a repeated name.
		if (e.calibrated && !reached.count(e.name) && entryOf.at(e.name) == i)
			error(e.at, "calibrated parameter " + e.name + " is not used by the model, so its target cannot determine it");
	}
}

void ParameterDescriber::describeCorrelations() {
	// Keyed by the two names in sorted order, since a correlation is symmetric: corr(b, a) after
	// corr(a, b) counts as given twice.
	std::map<std::pair<std::string, std::string>, int> given;
	for (const CorrelationEntry& c : blocks.correlations) {
		const std::string pair = c.first + " and " + c.second;
		bool known = true;
		for (const auto& name : {std::make_pair(c.first, c.firstAt), std::make_pair(c.second, c.secondAt)})
			if (!shocks.count(name.first)) {
				error(name.second, "corr: " + name.first + " is not a shock of the model");
				known = false;
			}
		if (known && c.first == c.second) {
			error(c.secondAt, "corr(" + c.first + ", " + c.second + "): a shock has no correlation with itself");
			known = false;
		}
		// std::minmax returns references here; they stay valid because they refer to the entry's
		// own fields, not to temporaries.
		auto key = std::minmax(c.first, c.second);
		auto first = given.emplace(std::make_pair(key.first, key.second), c.at.line);
		// Tested only for a valid pair, so that an unknown shock or a self-correlation does not
		// bring a second message about repetition.
		if (known && !first.second) {
			error(c.at, "the correlation of " + pair + " is given twice (first at line " +
			                lineText(first.first->second) + ")");
			known = false;
		}
		double value = 0;
		if (!evaluate(c.value, value)) {
			error(c.valueAt, "the correlation of " + pair + " must be a number");
			// Written as a negated range test so that NaN, as from 0/0, is rejected too; value <
			// -1 || value > 1 would let it through.
			known = false;
		} else if (!(value >= -1 && value <= 1)) {
			error(c.valueAt, "the correlation of " + pair + " is outside [-1, 1]");
			known = false;
		}
		if (known) out.correlations.push_back({c.first, c.second, value, c.at.line});
	}
}

void ParameterDescriber::describeInitial() {
	std::map<std::string, int> given;
	for (const InitialEntry& e : blocks.initial) {
		auto first = given.emplace(e.name, e.at.line);
		if (!first.second)
			error(e.at, e.name + " is given twice in the initial block (first at line " +
			                lineText(first.first->second) + ")");
		if (!variables.count(e.name) && !ratios.count(e.name))
			error(e.at, e.name + " in the initial block is no variable of the model");
		double value = 0;
		if (!evaluate(e.value, value)) error(e.valueAt, "the starting value of " + e.name + " must be a number");
		// Only the first entry of a name is stored, though the name and value of a repeated one
		// are still checked.
		if (first.second) out.initial.push_back({e.name, matlab(e.value), e.value, e.at.line});
	}
}

// A value that nothing reads is most likely a misspelt name, or a local
// parameter of a class with postfixes written without its postfix.
void ParameterDescriber::warnUnused() {
	// Gathers what the model, the parameter values and the calibration targets read. A read by an
	// unused parameter counts as well: with a = 1 and b = 2*a, neither in the model, only b gets a
	// warning.
	std::set<std::string> read(out.params.begin(), out.params.end());
	for (const DescribedParameter& p : out.parameters) read.insert(p.reads.begin(), p.reads.end());
	for (const ParameterEntry& e : blocks.parameters)
		if (e.calibrated)
			forEachNode(e.target, [&](const Tree* t) {
				if (t->ttype == TT::PARAM_CALL) read.insert(nameOf(t));
			});
	for (const ParameterEntry& e : blocks.parameters) {
		// Calibrated parameters are left out because checkCalibrated already reports an unreached
		// one as an error.
		if (e.calibrated || read.count(e.name)) continue;
		std::string postfixed;  // the model's names of a local parameter
		// Compares the name plus an underscore as a prefix: rho finds rho_H but not rhox.
		for (const std::string& p : out.params)
			if (p.compare(0, e.name.size() + 1, e.name + "_") == 0) postfixed += (postfixed.empty() ? "" : ", ") + p;
		warnings.push_back({e.at, "parameter " + e.name + " of the parameters block is used nowhere in the model" +
		                              (postfixed.empty() ? std::string()
		                                                 : " (the model has " + postfixed +
		                                                       ": a local parameter of a class with postfixes is "
		                                                       "named with its postfix)")});
	}
}

// Prints the expression outside any class instance, with an empty postfix, no locals block and
// time index 0.
std::string ParameterDescriber::matlab(Tree* e) {
	COptions opt;
	CWrapOutput text;
	std::string post;
	Tree* locals = nullptr;
	model.wrapExpr(e, int_or_inf(0), 0, post, locals, opt, text);
	return text.basic_EQ;
}

// "file:line:column: message", in the order of the positions; warnings
// say so.
void ParameterDescriber::report() {
	auto byPosition = [](const Finding& a, const Finding& b) { return precedes(a.at, b.at); };
	// The stable sort keeps findings at the same position in the order in which the steps made
	// them.
	std::stable_sort(errors.begin(), errors.end(), byPosition);
	std::stable_sort(warnings.begin(), warnings.end(), byPosition);
	const std::string& file = blocks.positions.file;
	auto line = [&](const Finding& f, const char* kind) {
		return (file.empty() ? "line " : file + ":") + std::to_string(f.at.line) + ":" + std::to_string(f.at.column) +
		       ": " + kind + f.message;
	};
	for (const Finding& f : errors) model.reportError(line(f, ""));
	// Warnings are printed only when there are no errors.
	if (errors.empty())
		for (const Finding& f : warnings) model.reportWarning(line(f, "warning: "));
}
