// The simplifying constructors through which every derivative tree is built.
//
// Operands are linked, never copied, so one operand may hang under many
// parents. A shared operand must therefore never be placed where its own
// `right` link would be read as a sibling: the first operand of a two-operand
// node hangs below a fresh reference node, whose `right` carries the second
// operand. Each constructor reads its operands before writing `out`, so `out`
// may be the same variable as an operand.

#include "TARN.h"

namespace {

// Zero is an absent tree or a ZEROAST node; one is a ONEAST node.
bool isZero(const Tree* t) { return !t || t->ttype == TARNTokenTypes::ZEROAST; }

bool isOne(const Tree* t) { return t && t->ttype == TARNTokenTypes::ONEAST; }

Tree* reference(Tree* t, COptions& opt) {
	Tree* r = new Tree(TARNTokenTypes::ROOT, "R", opt);
	r->down = t;
	return r;
}

Tree* twoOperandNode(int type, const char* text, Tree* a, Tree* b, COptions& opt) {
	Tree* n = new Tree(type, text, opt);
	n->down = reference(a, opt);
	n->down->right = b;
	return n;
}

}  // namespace

Tree* TARN::addR(Tree*& t, COptions& opt) { return reference(t, opt); }

// The rules of each constructor apply in order, and only under isSimple; the
// first that matches decides, otherwise the node itself is built.

void TARN::multAST(Tree*& a, Tree*& b, Tree*& out, COptions& opt) {
	Tree* x = a;
	Tree* y = b;
	const bool simple = opt.opt_diff.isSimple;
	if (simple && isZero(x))
		out = x;
	else if (simple && isZero(y))
		out = y;
	else if (simple && isOne(x))
		out = y;
	else if (simple && isOne(y))
		out = reference(x, opt);
	else
		out = twoOperandNode(MULT, "*", x, y, opt);
}

void TARN::divAST(Tree*& a, Tree*& b, Tree*& out, COptions& opt) {
	Tree* x = a;
	Tree* y = b;
	const bool simple = opt.opt_diff.isSimple;
	if (simple && isZero(x))
		out = x;
	else if (simple && (!y || isOne(y)))  // an absent divisor reads as one, a ZEROAST one does not
		out = reference(x, opt);
	else
		out = twoOperandNode(DIV, "/", x, y, opt);
}

void TARN::powAST(Tree*& a, Tree*& b, Tree*& out, COptions& opt) {
	Tree* x = a;
	Tree* y = b;
	const bool simple = opt.opt_diff.isSimple;
	if (simple && isZero(x))  // zero to any power, the power zero included
		out = x;
	else if (simple && isZero(y))
		out = new Tree(ONEAST, "1", opt);
	else if (simple && (isOne(y) || isOne(x)))
		out = reference(x, opt);
	else
		out = twoOperandNode(POWER, "^", x, y, opt);
}

void TARN::plusAST(Tree*& a, Tree*& b, Tree*& out, COptions& opt, int kind) {
	Tree* x = a;
	Tree* y = b;
	const bool simple = opt.opt_diff.isSimple;
	if (simple && isZero(x))
		out = y;
	else if (simple && isZero(y))
		out = x;
	else
		out = twoOperandNode(kind == 0 ? PLUS : MPLUS, "+", x, y, opt);
}

void TARN::minusAST(Tree*& a, Tree*& b, Tree*& out, COptions& opt) {
	Tree* x = a;
	Tree* y = b;
	const bool simple = opt.opt_diff.isSimple;
	if (simple && isZero(x))
		sign_minAST(y, out, opt);
	else if (simple && isZero(y))
		out = x;
	else
		out = twoOperandNode(MINUS, "-", x, y, opt);
}

void TARN::sign_minAST(Tree*& a, Tree*& out, COptions& opt) {
	Tree* x = a;
	if (opt.opt_diff.isSimple && isZero(x)) {
		out = x;
		return;
	}
	out = new Tree(SIGN_MINUS, "-", opt);  // without isSimple also over an absent operand
	out->down = x;
}

Tree* TARN::intAST(const char* text, COptions& opt) { return new Tree(NUMBER, text, opt); }

// During the Jacobian pass over variables, a subtree built before that pass is
// wrapped once where it is spliced in, so the printer can tell it apart.
void TARN::release(Tree*& t, COptions& opt) {
	if (!t || !opt.opt_diff.isMain || t->data.isMain || t->data.isReleased) return;
	Tree* wrapper = new Tree(ROOT, "R");
	wrapper->down = t;
	wrapper->data.isReleased = true;
	t = wrapper;
}
