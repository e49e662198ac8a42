/*
 * Flattens a parsed model into classes plus one list of uses, so that checks need not walk the
 * tree again. The constructor visits the classes in source order, and each use stores its class's
 * index. Later queries combine the two: scope() looks a use's name up in the local names gathered
 * here.
 */
#include "parsedModel.h"

#include "TARNTokenTypes.hpp"
#include "treeWalk.h"
#include "utils.h"

namespace {
using TT = TARNTokenTypes;
}  // namespace

ParsedModel::ParsedModel(Tree* model) {
	for (Tree* node = model ? model->down : nullptr; node; node = node->right) {
		// The class is appended only at the end of the loop body, so the current size is already
		// its index.
		const size_t cls = classes.size();
		Class c(node);
		for (Tree* v = c.controls->down; v; v = v->right) {
			uses.push_back({v, nameOf(v), cls, Part::declaration});
			c.localVars.insert(nameOf(v));
		}
		for (Tree* v : {c.objectiveVar, c.objectiveMultiplier}) {
			if (!v) continue;
			uses.push_back({v, nameOf(v), cls, Part::declaration});
			c.localVars.insert(nameOf(v));
		}
		collect(c.objectiveEq, cls, Part::objective);
		for (Tree* k = c.constraints->down; k; k = k->right) {
			collect(k->down, cls, Part::constraint);
			uses.push_back({k->down->right, nameOf(k->down->right), cls, Part::declaration});
			c.localVars.insert(nameOf(k->down->right));
		}
		for (Tree* d = c.definitions->down; d; d = d->right) collect(d, cls, Part::definition);
		for (Tree* s = c.shocks->down; s; s = s->right) collect(s->down->right, cls, Part::distribution);
		for (Tree* l = c.locals->down; l; l = l->right) {
			// A local written without [] gets no use entry, so listing it never counts as using
			// it.
			if (l->ttype == TT::PARAM_CALL) {
				c.localParams.insert(nameOf(l));
			} else {
				uses.push_back({l, nameOf(l), cls, Part::declaration});
				c.localVars.insert(nameOf(l));
			}
		}
		classes.push_back(c);
	}
}

// A missing or empty index counts as a period: x[] and x[-1] give true, x[inf] false.
bool ParsedModel::atPeriod(const Tree* var) {
	const Tree* time = var->down->right;
	return !time || !time->down || time->down->ttype != TT::LITERAL_inf;
}

void ParsedModel::variablesIn(Tree* root, std::vector<Tree*>& out) {
	treeWalk::walk(root, [&out](Tree* t, auto below) {
		if (!t) return;
		if (t->ttype == TT::VAR_CALL) {
			out.push_back(t);
			return;
		}
		treeWalk::children(t, below);
	});
}

// The equation is stored as left minus right: x[]+x[-1] on the left yields the first x, x[]+y[]
// null.
Tree* ParsedModel::definedVariable(Tree* definition) {
	if (!definition->down || definition->down->ttype != TT::MINUS) return nullptr;
	std::vector<Tree*> lhs;
	variablesIn(definition->down->down, lhs);
	for (Tree* v : lhs)
		if (!utils::match(nameOf(v), nameOf(lhs.front()))) return nullptr;
	return lhs.empty() ? nullptr : lhs.front();
}

int ParsedModel::scope(const std::string& name, size_t cls, bool isVar) const {
	const Class& c = classes[cls];
	const std::set<std::string>& locals = isVar ? c.localVars : c.localParams;
	return c.hasPostfixes && locals.count(name) ? static_cast<int>(cls) : -1;
}

// Function calls are recorded and then entered, so log(c[]) adds log, then c.
void ParsedModel::collect(Tree* root, size_t cls, Part part) {
	treeWalk::walk(root, [&](Tree* t, auto below) {
		if (!t) return;
		if (t->ttype == TT::VAR_CALL || t->ttype == TT::PARAM_CALL) {
			uses.push_back({t, nameOf(t), cls, part});
			return;
		}
		if (t->ttype == TT::FUNC_CALL) uses.push_back({t, nameOf(t), cls, part});
		treeWalk::children(t, below);
	});
}
