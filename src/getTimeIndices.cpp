// The time indices at which a variable occurs in a tree, for the stages that
// differentiate with respect to every (variable, index) pair.

#include <cstdlib>

#include "TARN.h"
#include "utils.h"

namespace {

void addUnique(std::vector<int_or_inf>& list, int_or_inf index) {
	for (const int_or_inf& known : list)
		if (known == index) return;
	list.push_back(index);
}

}  // namespace

int_or_inf TARN::varTimeIndex(Tree* var) {
	Tree* index = var->down->right->down;
	return index ? utils::atof(index->text) : int_or_inf(0);
}

void TARN::getTimeIndices(Tree*& n, const char* name, std::vector<int_or_inf>& out) {
	if (!n) return;  // an absent tree is the constant zero
	switch (n->ttype) {
	case VAR_CALL:
		if (utils::match(n->down->text, name)) addUnique(out, varTimeIndex(n));
		return;
	case PLUS:
	case MPLUS:
	case MINUS:
	case MULT:
	case DIV:
	case POWER:
		getTimeIndices(n->down, name, out);
		getTimeIndices(n->down->right, name, out);
		return;
	case SIGN_MINUS:
	case ROOT:
	case EQ:
	case GEQ:
	case LEQ:
		getTimeIndices(n->down, name, out);
		return;
	case FUNC_CALL:
		getTimeIndices(n->down->right, name, out);
		return;
	case ARGLIST:
	case COLLECTION:
	case FOC:
		for (Tree* c = n->down; c; c = c->right) getTimeIndices(c, name, out);
		return;
	case EXP_CALL:  // the expectation's own period is no occurrence
		getTimeIndices(n->down->right, name, out);
		return;
	case MIT: {
		const int shift = std::atoi(n->down->text);
		std::vector<int_or_inf> inner;
		getTimeIndices(n->down->right, name, inner);
		for (const int_or_inf& index : inner) addUnique(out, index + shift);
		return;
	}
	case ID:
	case NUMBER:
	case ZEROAST:
	case ONEAST:
	case HERE:
	case MATH_CONST:
	case PARAM_CALL:
	case SHOCK:
	case LITERAL_shocks:
	case LITERAL_postfix:
	case LITERAL_locals:
		return;
	default:
		reportError(std::string("get time indices: unknown token ") + n->text);
	}
}
