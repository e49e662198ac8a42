#ifndef TARN_CLASSPARTS_H
#define TARN_CLASSPARTS_H

#include <string>

#include "CTree.h"

// The parts of a class node of the parsed model. The node's eight children
// are, in order: the class name, the controls, objective, constraints,
// definitions, shocks, postfix and locals blocks (a block missing from the
// source is an empty node of its kind). The objective block holds the
// variable, its equation and its multiplier, or nothing; a missing part is
// null. Read by position, so the parts are found the same before and after
// the Lagrangian extends the blocks.
struct ClassParts {
	std::string name;
	Tree* controls = nullptr;
	Tree* objectiveVar = nullptr;
	Tree* objectiveEq = nullptr;
	Tree* objectiveMultiplier = nullptr;
	Tree* constraints = nullptr;
	Tree* definitions = nullptr;
	Tree* shocks = nullptr;
	Tree* postfix = nullptr;
	Tree* locals = nullptr;

	explicit ClassParts(Tree* cls) {
		Tree* blocks[8] = {};
		Tree* b = cls ? cls->down : nullptr;
		for (Tree*& block : blocks) {
			block = b;
			b = b ? b->right : nullptr;
		}
		name = blocks[0] && blocks[0]->text ? blocks[0]->text : "";
		controls = blocks[1];
		objectiveVar = childAt(blocks[2], 0);
		objectiveEq = childAt(blocks[2], 1);
		objectiveMultiplier = childAt(blocks[2], 2);
		constraints = blocks[3];
		definitions = blocks[4];
		shocks = blocks[5];
		postfix = blocks[6];
		locals = blocks[7];
	}

private:
	static Tree* childAt(Tree* t, int i) {
		Tree* c = t ? t->down : nullptr;
		while (c && i-- > 0) c = c->right;
		return c;
	}
};

#endif
