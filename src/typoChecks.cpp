// The likely typos among the names of the compiled model: a name that
// stands in one place only, next to a name one slip apart that stands in
// several. Names are taken as the compiled model has them, a local name of
// a class with postfixes once per postfix (eta_H, eta_F), so that two names
// pair only when both are names of the model; a name that the parameters
// block gives stands there too. The census of the parsed model's names is
// taken with the source checks; the hints come once the stages have fixed
// the model's names.

#include <set>
#include <string>
#include <vector>

#include "TARN.h"
#include "likelyTypos.h"
#include "matlabText.h"
#include "modelChecks.h"
#include "parsedModel.h"

namespace {

using TT = TARNTokenTypes;
using Part = ParsedModel::Part;

// The names `name` of class `cls` stands for in the compiled model.
std::vector<std::string> compiledNames(const ParsedModel& m, const std::string& name, size_t cls, bool isVar) {
	if (m.scope(name, cls, isVar) < 0) return {name};
	std::vector<std::string> out;
	for (const Tree* p = m.classes[cls].postfix->down; p; p = p->right) out.push_back(name + "_" + p->text);
	return out;
}

}  // namespace

void ModelChecks::noteGivenParameters(const std::vector<std::string>& names) {
	givenParameters.insert(names.begin(), names.end());
}

void ModelChecks::noteNames(const ParsedModel& m) {
	std::set<std::string> shocks;
	for (const ParsedModel::Class& c : m.classes)
		for (Tree* s = c.shocks->down; s; s = s->right) shocks.insert(s->down->text);
	std::set<const Tree*> defined;
	for (const ParsedModel::Class& c : m.classes)
		for (Tree* d = c.definitions->down; d; d = d->right) defined.insert(ParsedModel::definedVariable(d));

	// A declaration or a definition's left-hand side is where a name is
	// meant to stand; a name that stands there alone is no slip.
	auto count = [](std::map<std::string, NameCount>& names, const std::vector<std::string>& compiled,
	                const std::string& written, const Tree* node, bool deliberate) {
		for (const std::string& name : compiled) {
			NameCount& n = names[name];
			n.written = written;
			n.only = ++n.occurrences == 1 && !deliberate ? node : nullptr;
		}
	};
	for (const ParsedModel::Use& u : m.uses) {
		if (u.node->ttype == TT::VAR_CALL)
			count(census.variables, compiledNames(m, u.name, u.cls, true), u.name, u.node,
			      u.part == Part::declaration || defined.count(u.node));
		else if (u.node->ttype == TT::PARAM_CALL)
			count(shocks.count(u.name) ? census.shocks : census.parameters, compiledNames(m, u.name, u.cls, false),
			      u.name, u.node, false);
	}
	// The block names a parameter as the model compiles it (theta_a).
	for (auto& [name, c] : census.parameters)
		if (givenParameters.count(name)) {
			++c.occurrences;
			c.only = nullptr;
		}
	for (size_t cls = 0; cls < m.classes.size(); ++cls)
		for (Tree* s = m.classes[cls].shocks->down; s; s = s->right)
			count(census.shocks, compiledNames(m, s->down->text, cls, false), s->down->text, s, true);
}

void ModelChecks::checkTypos() {
	MatlabSymbols symbols(model.parseInfo);
	std::set<std::string> variables;
	for (std::string& full : symbols.vars) {
		std::string name, index;
		model.getNameAndInd(full, name, index);
		variables.insert(name);
	}
	const std::set<std::string> parameters(symbols.params.begin(), symbols.params.end());
	const std::set<std::string> shocks(symbols.shocks.begin(), symbols.shocks.end());

	// Each kind of name with the names of it that the compiled model has,
	// and an index of those that stand in several places.
	struct Role {
		const char* name;
		const std::map<std::string, NameCount>& names;
		const std::set<std::string>& compiled;
		TypoIndex frequent;

		Role(const char* name, const std::map<std::string, NameCount>& names, const std::set<std::string>& compiled)
		    : name(name), names(names), compiled(compiled) {
			for (const auto& [n, c] : names)
				if (c.occurrences > 1 && compiled.count(n)) frequent.add(n);
		}
	};
	const Role variableRole("variable", census.variables, variables);
	const Role parameterRole("parameter", census.parameters, parameters);
	const Role shockRole("shock", census.shocks, shocks);

	// A parameter may be a slip for a parameter or a shock, both written
	// bare; a variable for a variable. A bare name beside a variable is two
	// slips apart: the brackets are missing too.
	std::set<std::pair<std::string, const Tree*>> hinted;
	auto hint = [&](const Role& rare, const std::vector<const Role*>& others) {
		for (const auto& [name, c] : rare.names) {
			if (!c.only || !rare.compiled.count(name)) continue;
			for (const Role* other : others)
				for (const TypoIndex::Typo& typo : other->frequent.typosOf(name)) {
					if (!hinted.insert({c.written, c.only}).second) continue;
					find(c.only, std::string(rare.name) + " " + c.written + " stands only here and differs from the " +
					                 other->name + " " + other->names.at(*typo.name).written + " " + typo.kind +
					                 ": a typo?",
					     Severity::hint);
				}
		}
	};
	hint(variableRole, {&variableRole});
	hint(parameterRole, {&parameterRole, &shockRole});
}
