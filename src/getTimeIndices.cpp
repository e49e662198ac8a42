// The time indices at which a variable occurs in a tree, for the stages that
// differentiate with respect to every (variable, index) pair.

#include <cstdlib>

#include "TARN.h"
#include "treeWalk.h"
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
	forEachTimeIndex(n, 0, [&](const char* found, int_or_inf index) {
		if (utils::match(found, name)) addUnique(out, index);
	});
}

void TARN::getTimeIndices(Tree*& n, std::unordered_map<std::string, std::vector<int_or_inf>>& out) {
	forEachTimeIndex(n, 0, [&](const char* found, int_or_inf index) { addUnique(out[found], index); });
}

// An index under MIT nodes is reported moved by their shifts. Reporting each
// occurrence, moved, in walk order gives the order of first occurrence that
// collecting the MIT's indices first and moving them then gives.
void TARN::forEachTimeIndex(Tree* root, int rootShift, const std::function<void(const char*, int_or_inf)>& found) {
	struct Item {
		Tree* n;
		int shift;
	};
	treeWalk::walk(Item{root, rootShift}, [&](const Item& item, auto below) {
		Tree* n = item.n;
		const int shift = item.shift;
		if (!n) return;  // an absent tree is the constant zero
		switch (n->ttype) {
		case VAR_CALL:
			found(n->down->text, varTimeIndex(n) + shift);
			return;
		case PLUS:
		case MPLUS:
		case MINUS:
		case MULT:
		case DIV:
		case POWER:
			below(Item{n->down, shift});
			below(Item{n->down->right, shift});
			return;
		case SIGN_MINUS:
		case ROOT:
		case EQ:
		case GEQ:
		case LEQ:
			below(Item{n->down, shift});
			return;
		case FUNC_CALL:
			below(Item{n->down->right, shift});
			return;
		case ARGLIST:
		case COLLECTION:
		case FOC:
			for (Tree* c = n->down; c; c = c->right) below(Item{c, shift});
			return;
		case EXP_CALL:  // the expectation's own period is no occurrence
			below(Item{n->down->right, shift});
			return;
		case MIT:
			below(Item{n->down->right, shift + std::atoi(n->down->text)});
			return;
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
	});
}
