#ifndef TARN_TEST_MODELSTAGES_H
#define TARN_TEST_MODELSTAGES_H

// Runs model texts through the stages of the pipeline and prints trees,
// for the tests of the Lagrangian, the first-order conditions and the
// writers.

#include <string>
#include <vector>

#include "HouseholdExample.h"
#include "TARN.h"
#include "TARNInternals.h"

namespace stages {

inline const char* const household = householdExample;

inline Tree* skip(Tree* t) {
	while (t && t->ttype == TARNTokenTypes::ROOT) t = t->down;
	return t;
}

// The i-th child of t, counting from 0.
inline Tree* child(Tree* t, int i) {
	Tree* c = t->down;
	while (c && i-- > 0) c = c->right;
	return c;
}

inline std::vector<Tree*> children(Tree* t) {
	std::vector<Tree*> out;
	for (Tree* c = t ? t->down : nullptr; c; c = c->right) out.push_back(c);
	return out;
}

// Conditions-mode text of a tree; "absent" for no tree.
inline std::string print(TARN& model, Tree* t, std::string post = "", Tree* locals = nullptr) {
	if (!skip(t)) return "absent";
	COptions opt;
	CWrapOutput out;
	TARNInternals::wrapExpr(model, t, int_or_inf(0), 0, post, locals, opt, out);
	return out.basic_EQ;
}

// Parses, builds the Lagrangian and the conditions; returns the handle of
// the conditions tree, or -1 after the first stage that failed.
inline int conditions(TARN& model, const char* text) {
	int h = model.parse(text, "m.txt");
	if (h < 0 || model.isError()) return -1;
	h = model.createLagr(h);
	if (h < 0 || model.isError()) return -1;
	return model.createFOC(h);
}

inline Tree* tree(int h) { return TARNInternals::handles().at(static_cast<size_t>(h)); }

}  // namespace stages

#endif
