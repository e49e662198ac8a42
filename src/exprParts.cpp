/*
 * Stateless lookups on tokens and syntax trees: they read a node's first child for its text and
 * modify nothing.
 */
#include "exprParts.h"

#include "CTree.h"
#include "TARNTokenTypes.hpp"
#include "utils.h"

namespace exprParts {

int_or_inf timeValue(Tree* time) {
	if (!time || !time->down) return int_or_inf(0);
	return utils::atof(time->down->text);
}

const char* binaryOperator(int ttype, bool elementWise) {
	switch (ttype) {
		// Sums ignore elementWise, since MATLAB's + and - already work element by element.
		case TARNTokenTypes::PLUS:
		case TARNTokenTypes::MPLUS: return "+";
		case TARNTokenTypes::MINUS: return "-";
		case TARNTokenTypes::MULT: return elementWise ? ".*" : "*";
		case TARNTokenTypes::DIV: return elementWise ? "./" : "/";
		case TARNTokenTypes::POWER: return elementWise ? ".^" : "^";
		default: return "";
	}
}

bool isLocal(const char* name, Tree* locals) {
	Tree* block = Tree::skipRefs(locals);
	if (!block) return false;
	for (Tree* entry = block->down; entry; entry = entry->right) {
		// An entry may itself be a reference, so it is resolved too; the name is its first child's
		// text, and childless entries are skipped.
		Tree* local = Tree::skipRefs(entry);
		if (local && local->down && utils::match(local->down->text, name)) return true;
	}
	return false;
}

}  // namespace exprParts
