#ifndef TARN_EXPRPARTS_H
#define TARN_EXPRPARTS_H

// What the expression printers share: reading time nodes, operator texts
// and which names an instance of a class postfixes.

#include "TARN_Classes.h"

class Tree;

namespace exprParts {

// Value of a TIME node: its child's text, 0 without child or node.
int_or_inf timeValue(Tree* time);

// The text of a binary operator token; empty for any other token.
// Element-wise, products, quotients and powers take MATLAB's array
// operators (.*, ./, .^), so that a variable may stand for a row of values.
const char* binaryOperator(int ttype, bool elementWise = false);

// Whether `name` is listed in a class's locals block (given behind
// references), so that every instance of the class prints it with its
// postfix.
bool isLocal(const char* name, Tree* locals);

}  // namespace exprParts

#endif
