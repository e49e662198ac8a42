#ifndef TARN_TEST_EXPRTREES_H
#define TARN_TEST_EXPRTREES_H

// Hand-built expression trees in the shapes the parser and the stages make.

#include "TARN.h"

namespace trees {

using T = TARNTokenTypes;

inline Tree* leaf(int type, const char* text) { return new Tree(type, text); }

inline Tree* node(int type, const char* text, Tree* a, Tree* b = nullptr) {
	Tree* n = new Tree(type, text);
	n->addChild(a);
	n->addChild(b);
	return n;
}

inline Tree* ref(Tree* t) {
	Tree* r = new Tree(T::ROOT, "R");
	r->down = t;
	return r;
}

inline Tree* released(Tree* t) {
	Tree* r = ref(t);
	r->data.isReleased = true;
	return r;
}

inline Tree* num(const char* text) { return leaf(T::NUMBER, text); }

// x[index]; a null index is the current period.
inline Tree* var(const char* name, const char* index = nullptr) {
	Tree* time = leaf(T::TIME, "T");
	if (index) time->addChild(leaf(index[0] == 'i' ? T::LITERAL_inf : T::NUMBER, index));
	return node(T::VAR_CALL, "VAR", leaf(T::ID, name), time);
}

inline Tree* par(const char* name) { return node(T::PARAM_CALL, "PAR", leaf(T::ID, name)); }

inline Tree* plus(Tree* a, Tree* b) { return node(T::PLUS, "+", a, b); }
inline Tree* minus(Tree* a, Tree* b) { return node(T::MINUS, "-", a, b); }
inline Tree* mult(Tree* a, Tree* b) { return node(T::MULT, "*", a, b); }
inline Tree* pow(Tree* a, Tree* b) { return node(T::POWER, "^", a, b); }
inline Tree* neg(Tree* a) { return node(T::SIGN_MINUS, "-", a); }
inline Tree* mplus(Tree* a, Tree* b) { return node(T::MPLUS, "+", a, b); }
inline Tree* eq(Tree* e) { return node(T::EQ, "=", e); }

inline Tree* call(const char* f, Tree* a, Tree* b = nullptr) {
	return node(T::FUNC_CALL, "FUN", leaf(T::ID, f), node(T::ARGLIST, "ARG", a, b));
}

// E[period](e) as the parser and the first-order conditions build it.
inline Tree* expect(const char* period, Tree* e) {
	return node(T::EXP_CALL, "EXP", node(T::TIME, "T", num(period)), e);
}

// e moved by shift periods.
inline Tree* mit(const char* shift, Tree* e) { return node(T::MIT, "MIT", leaf(T::INT, shift), e); }

// A HERE node of the Jacobian's pass over variables.
inline Tree* hereMain() {
	Tree* h = leaf(T::HERE, "H");
	h->data.isMain = true;
	return h;
}

}  // namespace trees

#endif
