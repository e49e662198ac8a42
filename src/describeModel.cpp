// The model description. The rows are the entries of the same collection of
// the conditions tree that the _FOC and _JAC writers print, one row per entry
// and class instance; what each entry is comes from the class blocks of the
// parse tree it refers to. Variables and shocks follow the symbol lists of
// the generated files.

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "TARN.h"
#include "classParts.h"
#include "describeParameters.h"
#include "matlabText.h"
#include "parsedModel.h"
#include "treeWalk.h"
#include "utils.h"

namespace {

using Names = std::vector<std::string>;

// Visits every node of the expression below `root` (not its siblings),
// without recursion: expressions may be nested very deeply.
template <class Visit>
void forEachNode(const Tree* root, Visit visit) {
	if (!root) return;
	std::vector<const Tree*> open{root};
	while (!open.empty()) {
		const Tree* t = open.back();
		open.pop_back();
		visit(t);
		for (const Tree* c = t->down; c; c = c->right) open.push_back(c);
	}
}

const char* nameOf(const Tree* call) { return call && call->down && call->down->text ? call->down->text : ""; }

// One class of the parse tree and what its blocks declare.
struct ClassBlocks : ClassParts {
	const CParseInfo* symbols = nullptr;
	Names posts;  // the instances' postfixes; one empty one without postfixes

	explicit ClassBlocks(Tree* cls) : ClassParts(cls) {
		for (Tree* p = postfix ? postfix->down : nullptr; p; p = p->right) posts.push_back(p->text);
		if (posts.empty()) posts.push_back("");
	}
};

// A distribution argument of numbers, parameters and functions as MATLAB
// text over data_params; false when it holds anything else. `parameter`
// gives the position (from 1) of a parameter name, 0 for no parameter.
bool argumentText(const Tree* t, const std::function<size_t(const char*)>& parameter, std::string& out) {
	t = Tree::skipRefs(const_cast<Tree*>(t));
	if (!t) return false;
	switch (t->ttype) {
		case TARNTokenTypes::INT:
		case TARNTokenTypes::NUMBER: out += t->text; return true;
		case TARNTokenTypes::PARAM_CALL: {
			size_t at = parameter(nameOf(t));
			if (at == 0) return false;
			out += "data_params(" + std::to_string(at) + ")";
			return true;
		}
		case TARNTokenTypes::SIGN_MINUS:
			out += "(-";
			if (!argumentText(t->down, parameter, out)) return false;
			out += ")";
			return true;
		case TARNTokenTypes::PLUS:
		case TARNTokenTypes::MINUS:
		case TARNTokenTypes::MULT:
		case TARNTokenTypes::DIV:
		case TARNTokenTypes::POWER: {
			// A chain of operations, walked down its first operands.
			std::vector<const Tree*> operations;  // the outermost first
			const Tree* first = t;
			for (; first && first->ttype != TARNTokenTypes::MPLUS && treeWalk::isOperation(first);
			     first = Tree::skipRefs(first->down)) {
				if (!first->down || !first->down->right) return false;
				operations.push_back(first);
			}
			out += std::string(operations.size(), '(');
			if (!argumentText(first, parameter, out)) return false;
			for (auto op = operations.rbegin(); op != operations.rend(); ++op) {
				out += (*op)->text;
				if (!argumentText((*op)->down->right, parameter, out)) return false;
				out += ")";
			}
			return true;
		}
		case TARNTokenTypes::FUNC_CALL: {
			const Tree* args = t->down ? t->down->right : nullptr;
			out += std::string(nameOf(t)) + "(";
			for (const Tree* a = args ? args->down : nullptr; a; a = a->right) {
				if (a != args->down) out += ",";
				if (!argumentText(a, parameter, out)) return false;
			}
			out += ")";
			return true;
		}
		default: return false;
	}
}

// What an entry of the collection is, by its tree.
struct EntryKind {
	EquationKind kind;
	std::string name;  // the multiplier of a constraint, the control of a condition
	int ordinal = 0;   // of a definition in its class, from 1
};

// The steps of the description over the classes of one model.
class Describer {
public:
	// A name of a class's locals block takes the instance's postfix, as the
	// printers give it.
	using Local = std::function<std::string(const ClassBlocks&, const std::string&, const std::string&)>;

	Describer(const std::vector<ClassBlocks>& classes, const SourcePositions& source, Local local, ModelDescription& out);

	// `vars` are the variable list's names with their time indices, in its order.
	void variables(const std::vector<std::pair<std::string, int_or_inf>>& vars);
	// `entries` are the collected entries that the writers print, one row
	// per entry and class instance. False when an entry is of no class or
	// of no known kind.
	bool equations(const std::vector<Tree*>& entries, const std::unordered_map<const Tree*, std::string>& controls);
	void objectiveMultipliers();
	void shocks(const Names& names, const std::function<bool(const char*)>& isShock);
	void laggedExpectations();
	// After equations: the periods at which the equations hold shocks.
	void shockPeriods(const std::function<bool(const char*)>& isShock);
	// Where the classes of `model` first write each name.
	void writtenNames(Tree* model);

private:
	const std::vector<ClassBlocks>& classes;
	const SourcePositions& source;
	Local local;
	ModelDescription& out;
	// The row of each class instance's objective-variable condition.
	std::map<std::pair<size_t, std::string>, int> objectiveRow;
	// Per class, the line of each control's first declaration that has one.
	std::vector<std::unordered_map<std::string, int>> controlLines;

	int controlLine(size_t cls, const std::string& control) const;
	std::string definitionText(const ClassBlocks& c, const Tree* eq, int ordinal, const std::string& post) const;
};

Describer::Describer(const std::vector<ClassBlocks>& classes, const SourcePositions& source, Local local,
                     ModelDescription& out)
    : classes(classes), source(source), local(std::move(local)), out(out), controlLines(classes.size()) {
	for (size_t ci = 0; ci < classes.size(); ++ci) {
		const ClassBlocks& c = classes[ci];
		for (Tree* v = c.controls ? c.controls->down : nullptr; v; v = v->right) {
			const Tree* declaration = Tree::skipRefs(v);
			if (const int line = source.lineOf(declaration)) controlLines[ci].emplace(nameOf(declaration), line);
		}
	}
}

void Describer::variables(const std::vector<std::pair<std::string, int_or_inf>>& vars) {
	// Declared roles: the first class instance to declare a name decides.
	struct Declaration {
		VariableRole role;
		size_t cls;
		std::string postfix;
	};
	std::map<std::string, Declaration> declared;
	for (size_t ci = 0; ci < classes.size(); ++ci) {
		const ClassBlocks& c = classes[ci];
		for (const std::string& post : c.posts) {
			auto declare = [&](const std::string& name, VariableRole role) {
				if (!name.empty()) declared.emplace(local(c, name, post), Declaration{role, ci, post});
			};
			if (c.symbols)
				for (const std::string& control : c.symbols->getControlList()) declare(control, VariableRole::Control);
			declare(nameOf(c.objectiveVar), VariableRole::Objective);
			declare(nameOf(c.objectiveMultiplier), VariableRole::ObjectiveMultiplier);
			for (Tree* k = c.constraints ? c.constraints->down : nullptr; k; k = k->right)
				declare(nameOf(k->down ? k->down->right : nullptr), VariableRole::Multiplier);
			if (!post.empty() && c.symbols)
				for (const std::string& v : c.symbols->getLocalVarList()) declare(v, VariableRole::Other);
		}
	}

	// The distinct names in the order in which they first appear.
	std::unordered_map<std::string, size_t> variableAt;
	for (const auto& var : vars) {
		auto found = variableAt.emplace(var.first, out.variables.size());
		if (found.second) {
			DescribedVariable v;
			v.name = var.first;
			auto d = declared.find(var.first);
			if (d != declared.end()) {
				v.role = d->second.role;
				v.className = classes[d->second.cls].name;
				v.postfix = d->second.postfix;
			}
			out.variables.push_back(v);
		}
		out.variables[found.first->second].indices.push_back(var.second);
	}
	for (DescribedVariable& v : out.variables) std::sort(v.indices.begin(), v.indices.end());
}

// The line declaring a control of a class: the objective block's for the
// objective variable, else the controls block's.
int Describer::controlLine(size_t cls, const std::string& control) const {
	const ClassBlocks& c = classes[cls];
	if (control == nameOf(c.objectiveVar)) return source.lineOf(c.objectiveVar);
	auto line = controlLines[cls].find(control);
	return line == controlLines[cls].end() ? 0 : line->second;
}

// "definition <v>" when the left-hand side holds exactly one variable v, else
// "definition <ordinal>"; an equation without "=" is all left-hand side.
std::string Describer::definitionText(const ClassBlocks& c, const Tree* eq, int ordinal,
                                      const std::string& post) const {
	std::set<std::string> names;
	const Tree* lhs = source.leftSideOf(eq);
	forEachNode(lhs ? lhs : eq->down, [&names](const Tree* t) {
		if (t->ttype == TARNTokenTypes::VAR_CALL) names.insert(nameOf(t));
	});
	if (names.size() == 1) return "definition " + local(c, *names.begin(), post);
	return "definition " + std::to_string(ordinal);
}

bool Describer::equations(const std::vector<Tree*>& entries,
                          const std::unordered_map<const Tree*, std::string>& controls) {
	// What every equation tree of each class is; the rest are conditions.
	std::unordered_map<const Tree*, size_t> classOfPostfix;
	std::unordered_map<const Tree*, EntryKind> kindOf;
	for (size_t ci = 0; ci < classes.size(); ++ci) {
		const ClassBlocks& c = classes[ci];
		classOfPostfix[c.postfix] = ci;
		for (Tree* k = c.constraints ? c.constraints->down : nullptr; k; k = k->right)
			if (k->down) kindOf[k->down] = {EquationKind::Constraint, nameOf(k->down->right)};
		if (c.objectiveEq) kindOf[c.objectiveEq] = {EquationKind::Objective, nameOf(c.objectiveMultiplier)};
		int ordinal = 0;
		for (Tree* d = c.definitions ? c.definitions->down : nullptr; d; d = d->right)
			kindOf[d] = {EquationKind::Definition, "", ++ordinal};
	}

	std::map<std::string, int> labelCount;
	for (Tree* entry : entries) {
		// An entry: the item, its class's postfix block and locals block.
		Tree* item = entry->ttype == TARNTokenTypes::COLLECTION && entry->down ? Tree::skipRefs(entry->down) : nullptr;
		auto cls = item ? classOfPostfix.find(Tree::skipRefs(entry->down->right)) : classOfPostfix.end();
		if (cls == classOfPostfix.end()) return false;
		const ClassBlocks& c = classes[cls->second];
		EntryKind what{EquationKind::Foc, ""};
		auto known = kindOf.find(item);
		if (known != kindOf.end()) {
			what = known->second;
		} else {
			auto control = controls.find(item);
			if (control == controls.end()) return false;
			what.name = control->second;
		}

		for (const std::string& post : c.posts) {
			DescribedEquation e;
			e.className = c.name;
			e.postfix = post;
			e.kind = what.kind;
			e.item = item;
			e.locals = entry->down->right->right;
			e.line = source.lineOf(item);
			std::string text;
			switch (what.kind) {
				case EquationKind::Constraint:
					e.multiplier = local(c, what.name, post);
					text = "constraint " + e.multiplier;
					break;
				case EquationKind::Objective:
					e.multiplier = local(c, what.name, post);
					text = "objective " + local(c, nameOf(c.objectiveVar), post);
					break;
				case EquationKind::Definition: text = definitionText(c, item, what.ordinal, post); break;
				case EquationKind::Foc:
					e.control = local(c, what.name, post);
					if (c.objectiveMultiplier) e.scale = local(c, nameOf(c.objectiveMultiplier), post);
					e.line = controlLine(cls->second, what.name);
					text = "FOC " + e.control;
					if (what.name == nameOf(c.objectiveVar))
						objectiveRow[{cls->second, post}] = static_cast<int>(out.equations.size());
					break;
			}
			e.label = c.name + (post.empty() ? "" : " " + post) + ": " + text;
			int n = ++labelCount[e.label];
			if (n > 1) e.label += " (" + std::to_string(n) + ")";
			out.equations.push_back(e);
		}
	}
	return true;
}

void Describer::objectiveMultipliers() {
	for (size_t ci = 0; ci < classes.size(); ++ci) {
		const ClassBlocks& c = classes[ci];
		if (!c.objectiveMultiplier) continue;
		for (const std::string& post : c.posts) {
			DescribedObjectiveMultiplier m;
			m.name = local(c, nameOf(c.objectiveMultiplier), post);
			m.objective = local(c, nameOf(c.objectiveVar), post);
			m.className = c.name;
			m.postfix = post;
			auto row = objectiveRow.find({ci, post});
			if (row != objectiveRow.end()) m.row = row->second;
			out.objectiveMultipliers.push_back(m);
		}
	}
}

// A shock local to a class with postfixes is one shock per instance; any
// other belongs to the first class that declares it.
void Describer::shocks(const Names& names, const std::function<bool(const char*)>& isShock) {
	struct ShockDeclaration {
		size_t cls;
		std::string postfix;
		Tree* shock;
		int ordinal;
	};
	std::map<std::string, ShockDeclaration> declared;
	for (size_t ci = 0; ci < classes.size(); ++ci) {
		const ClassBlocks& c = classes[ci];
		for (Tree* s = c.shocks ? c.shocks->down : nullptr; s; s = s->right) {
			const std::string name = nameOf(s);
			const bool perInstance = local(c, name, c.posts.front()) != name;
			auto declare = [&](const std::string& shock, const std::string& post) {
				const int ordinal = static_cast<int>(declared.size());
				declared.emplace(shock, ShockDeclaration{ci, post, s, ordinal});
			};
			if (!perInstance) declare(name, "");
			for (const std::string& post : c.posts)
				if (perInstance) declare(name + "_" + post, post);
		}
	}

	std::unordered_map<std::string, size_t> parameterAt;  // from 1, the first of equal names
	for (size_t i = 0; i < out.params.size(); ++i) parameterAt.emplace(out.params[i], i + 1);
	for (const std::string& name : names) {
		DescribedShock shock;
		shock.name = name;
		auto d = declared.find(name);
		if (d != declared.end()) {
			const ClassBlocks& c = classes[d->second.cls];
			Tree* s = d->second.shock;
			shock.className = c.name;
			shock.postfix = d->second.postfix;
			shock.line = source.lineOf(s);
			shock.declared = d->second.ordinal;
			// The arguments of a shared shock read a local parameter as the
			// first instance's.
			const std::string& post = shock.postfix.empty() ? c.posts.front() : shock.postfix;
			auto parameter = [&](const char* p) -> size_t {
				if (isShock(p)) return 0;
				auto at = parameterAt.find(local(c, p, post));
				return at == parameterAt.end() ? 0 : at->second;
			};
			Tree* distribution = s->down ? s->down->right : nullptr;
			shock.distribution = nameOf(distribution);
			for (Tree* a = distribution && distribution->down ? distribution->down->right : nullptr; a; a = a->right) {
				std::string text;
				shock.args.push_back(argumentText(a, parameter, text) ? text : "NaN");
				shock.argTrees.push_back(a);
			}
		}
		out.shocks.push_back(shock);
	}
}

// Whether an equation of the model text holds E[k](...) with k < 0; the
// conditions' own expectations are not looked at.
void Describer::laggedExpectations() {
	for (const ClassBlocks& c : classes) {
		std::vector<const Tree*> equations;
		for (Tree* k = c.constraints ? c.constraints->down : nullptr; k; k = k->right) equations.push_back(k->down);
		equations.push_back(c.objectiveEq);
		for (Tree* d = c.definitions ? c.definitions->down : nullptr; d; d = d->right) equations.push_back(d);
		for (const Tree* eq : equations)
			forEachNode(eq, [this](const Tree* t) {
				const Tree* time = t->ttype == TARNTokenTypes::EXP_CALL ? Tree::skipRefs(t->down) : nullptr;
				if (time && time->ttype == TARNTokenTypes::TIME && time->down &&
				    time->down->ttype == TARNTokenTypes::NUMBER && std::atoi(time->down->text) < 0)
					out.laggedExpectations = true;
			});
	}
}

// The time shift of every shock the equations reach, walked as the printers
// walk them: an MIT node moves what is below it. A subtree shared by several
// parents is walked once per shift at which it is reached.
void Describer::shockPeriods(const std::function<bool(const char*)>& isShock) {
	std::set<int> periods{0};
	std::set<std::pair<const Tree*, int>> seen;
	std::vector<std::pair<const Tree*, int>> open;
	for (const DescribedEquation& e : out.equations) open.emplace_back(e.item, 0);
	while (!open.empty()) {
		const auto [t, shift] = open.back();
		open.pop_back();
		if (!t || !seen.emplace(t, shift).second) continue;
		switch (t->ttype) {
			case TARNTokenTypes::PARAM_CALL:
				if (isShock(nameOf(t))) periods.insert(shift);
				break;
			case TARNTokenTypes::ROOT: open.emplace_back(t->down, shift); break;
			case TARNTokenTypes::MIT:
				open.emplace_back(t->down->right, shift + std::atoi(Tree::skipRefs(t->down)->text));
				break;
			default:
				for (const Tree* c = t->down; c; c = c->right) open.emplace_back(c, shift);
		}
	}
	out.shockPeriods.assign(periods.begin(), periods.end());
}

void Describer::writtenNames(Tree* model) {
	auto note = [this](const ClassBlocks& c, const std::string& name, const Tree* node) {
		const SourcePosition at = source.of(node);
		if (at.line == 0) return;  // a node the stages added
		for (const std::string& post : c.posts) out.noteWritten(local(c, name, post), at);
	};
	const ParsedModel parsed(model);
	for (const ParsedModel::Use& u : parsed.uses)
		if (u.node->ttype != TARNTokenTypes::FUNC_CALL) note(classes[u.cls], u.name, u.node);
	for (const ClassBlocks& c : classes)
		for (Tree* s = c.shocks ? c.shocks->down : nullptr; s; s = s->right) note(c, nameOf(s), s);
}

}  // namespace

bool TARN::describeModel(int model, int conditions, ModelDescription& out) {
	out = ModelDescription();
	if (!isHandle(model) || !isHandle(conditions)) {
		reportError("improper handle");
		return false;
	}
	Tree* modelTree = Tree::skipRefs(t_alloc[static_cast<size_t>(model)]);
	if (!modelTree || modelTree->ttype != MODEL) {
		reportError("input tree does not represent model structure");
		return false;
	}
	std::vector<ClassBlocks> classes;
	for (Tree* cls = modelTree->down; cls; cls = cls->right) {
		if (cls->ttype != LITERAL_class || cls->nChild() != 8) {
			reportError("input tree does not represent class structure");
			return false;
		}
		classes.emplace_back(cls);
		size_t i = classes.size() - 1;
		if (i < parseInfo.class_data.size()) classes.back().symbols = &parseInfo.class_data[i];
	}
	auto local = [this](const ClassBlocks& c, const std::string& name, const std::string& post) {
		return !post.empty() && checkIfAdd(name, c.locals) ? name + "_" + post : name;
	};
	Describer describe(classes, sourcePositions, local, out);

	MatlabSymbols symbols(parseInfo);
	out.params = symbols.params;
	std::vector<std::pair<std::string, int_or_inf>> vars;
	for (std::string& full : symbols.vars) {
		std::string name, index;
		getNameAndInd(full, name, index);
		vars.emplace_back(name, utils::atof(index.c_str()));
	}
	describe.variables(vars);

	std::vector<Tree*> eqs, geqs, leqs, shockEqs, postBlocks, localBlocks;
	COptions opt;
	collectFOC(t_alloc[static_cast<size_t>(conditions)], eqs, geqs, leqs, shockEqs, postBlocks, localBlocks, opt);
	if (!describe.equations(eqs, conditionControls)) {
		reportError("internal error during describing the model: an equation of unknown kind");
		return false;
	}
	describe.objectiveMultipliers();

	Names shockNames;
	parseInfo.getShocksWithPost(shockNames);
	auto isShock = [this](const char* name) { return parseInfo.isShock(name); };
	describe.shocks(shockNames, isShock);
	describe.laggedExpectations();
	describe.shockPeriods(isShock);
	describe.writtenNames(modelTree);
	out.parameters = inputParameters(out.params);  // what a parameters block does not refine
	return true;
}
