#ifndef TARN_PARSEDMODEL_H
#define TARN_PARSEDMODEL_H

#include <set>
#include <string>
#include <vector>

#include "CTree.h"
#include "classParts.h"

// The parsed model as the source checks read it: its classes with their
// blocks, and every name met in them, with the class and the part of the
// class it stands in. Built from the parser's tree before the Lagrangian
// extends it.
struct ParsedModel {
	enum class Part { declaration, objective, constraint, definition, distribution };

	// A VAR_CALL, PARAM_CALL or FUNC_CALL node.
	struct Use {
		Tree* node;
		std::string name;
		size_t cls;
		Part part;
	};

	struct Class : ClassParts {
		Tree* node;
		bool hasPostfixes;
		// The names that take the postfix: controls, the objective variable,
		// multipliers and the locals written with [] (localVars), and the
		// locals written without (localParams).
		std::set<std::string> localVars;
		std::set<std::string> localParams;

		explicit Class(Tree* cls) : ClassParts(cls), node(cls), hasPostfixes(postfix && postfix->down) {}
	};

	std::vector<Class> classes;
	std::vector<Use> uses;

	explicit ParsedModel(Tree* model);

	static const char* nameOf(const Tree* call) { return call->down->text; }
	// Whether a VAR_CALL stands at a period, not at [inf].
	static bool atPeriod(const Tree* var);
	// The VAR_CALL nodes of a tree.
	static void variablesIn(Tree* t, std::vector<Tree*>& out);
	// The variable a definition defines: the one variable of its left-hand
	// side (at any indices), or null.
	static Tree* definedVariable(Tree* definition);
	// The class the symbol `name` of class `cls` belongs to when it takes the
	// postfix there, else -1: two uses name one symbol when their scopes agree.
	int scope(const std::string& name, size_t cls, bool isVar) const;

private:
	void collect(Tree* t, size_t cls, Part part);
};

#endif
