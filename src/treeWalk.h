#ifndef TARN_TREEWALK_H
#define TARN_TREEWALK_H

// Walking trees without recursion. A sum of thousands of terms is a
// left-nested chain of thousands of operations, ((t1 + t2) + t3) + ..., so a
// stage that recursed into every first operand would need stack in
// proportion to the chain. The stages recurse only into real nesting
// (parentheses, signs, arguments, expectations), which the parser bounds,
// and walk chains with these helpers.

#include <algorithm>
#include <vector>

#include "CTree.h"
#include "TARNTokenTypes.hpp"

namespace treeWalk {

// Whether t is a binary operation: its first operand may continue a chain.
inline bool isOperation(const Tree* t) {
	if (!t) return false;
	switch (t->ttype) {
		case TARNTokenTypes::PLUS:
		case TARNTokenTypes::MPLUS:
		case TARNTokenTypes::MINUS:
		case TARNTokenTypes::MULT:
		case TARNTokenTypes::DIV:
		case TARNTokenTypes::POWER: return true;
		default: return false;
	}
}

// Runs step(item, below) on `root` and on every item that step hands to
// below(), in the order a recursive walk would reach them: step calls
// below(child) where the recursive walk would recurse into the child, and
// each child's whole walk comes before the next child's. Items are Tree*
// or a struct of a Tree* and what the walk carries along (an explicit stack
// of them replaces the call stack).
template <class Item, class Step>
void walk(const Item& root, Step step) {
	std::vector<Item> open{root};
	while (!open.empty()) {
		Item item = open.back();
		open.pop_back();
		const size_t mark = open.size();
		step(item, [&open](const Item& child) { open.push_back(child); });
		std::reverse(open.begin() + static_cast<std::ptrdiff_t>(mark), open.end());
	}
}

// The nodes below t as the stages see them: below a reference lies its
// target alone, since the target's `right` link belongs to the list the
// target stands in; below any other node lie its children.
template <class Below>
void children(Tree* t, Below below) {
	if (t->ttype == TARNTokenTypes::ROOT) {
		if (t->down) below(t->down);
		return;
	}
	for (Tree* c = t->down; c; c = c->right) below(c);
}

}  // namespace treeWalk

#endif
