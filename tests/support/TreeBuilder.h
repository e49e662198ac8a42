#ifndef TARN_TEST_TREE_BUILDER_H
#define TARN_TEST_TREE_BUILDER_H

// Builds expression trees by hand in the shapes the parser gives them, and
// renders any tree as a fully parenthesised formula for exact shape checks.
// Operands are linked directly, as the parser links them, so a node may be
// used once; to share a subtree, hang it below ref().

#include <initializer_list>
#include <stdexcept>
#include <string>

#include "CTree.h"
#include "TARNTokenTypes.hpp"

namespace tb {

using T = TARNTokenTypes;

inline Tree* node(int type, const char* text, std::initializer_list<Tree*> children = {}) {
	Tree* n = new Tree(type, text);
	Tree* last = nullptr;
	for (Tree* c : children) {
		if (c && c->right) throw std::logic_error("tree builder: node already linked; use ref()");
		(last ? last->right : n->down) = c;
		last = c;
	}
	return n;
}

inline Tree* num(const char* text) { return node(T::NUMBER, text); }
inline Tree* par(const char* name) { return node(T::PARAM_CALL, "PAR", {node(T::ID, name)}); }
inline Tree* shock(const char* name) { return node(T::SHOCK, "SHK", {node(T::ID, name)}); }
// x[] for the current period, x[1] a lead, x[-1] a lag, x[inf] the steady state.
inline Tree* var(const char* name, const char* index = nullptr) {
	Tree* time = index ? node(T::TIME, "T", {node(T::INT, index)}) : node(T::TIME, "T");
	return node(T::VAR_CALL, "VAR", {node(T::ID, name), time});
}
inline Tree* ref(Tree* t) { return node(T::ROOT, "R", {t}); }

inline Tree* add(Tree* a, Tree* b) { return node(T::PLUS, "+", {a, b}); }
inline Tree* sub(Tree* a, Tree* b) { return node(T::MINUS, "-", {a, b}); }
inline Tree* mul(Tree* a, Tree* b) { return node(T::MULT, "*", {a, b}); }
inline Tree* div(Tree* a, Tree* b) { return node(T::DIV, "/", {a, b}); }
inline Tree* pow(Tree* a, Tree* b) { return node(T::POWER, "^", {a, b}); }
inline Tree* neg(Tree* a) { return node(T::SIGN_MINUS, "-", {a}); }
inline Tree* fn(const char* name, std::initializer_list<Tree*> args) {
	Tree* list = node(T::ARGLIST, "ARG");
	for (Tree* a : args) list->addChild(a);
	return node(T::FUNC_CALL, "FUN", {node(T::ID, name), list});
}
inline Tree* expect(const char* period, Tree* e) { return node(T::EXP_CALL, "EXP", {node(T::INT, period), e}); }
inline Tree* mit(const char* shift, Tree* e) { return node(T::MIT, "MIT", {node(T::INT, shift), e}); }

// References, released or not, are transparent; MPLUS sums print in braces,
// HERE as H, ONEAST as one and an absent tree as 0.
inline std::string show(const Tree* t) {
	if (!t) return "0";
	auto two = [](const Tree* n, const char* op) {
		return show(n->down) + op + show(n->down ? n->down->right : nullptr);
	};
	switch (t->ttype) {
	case T::ROOT: return show(t->down);
	case T::HERE: return "H";
	case T::ONEAST: return "one";
	case T::ZEROAST: return "zero";
	case T::PARAM_CALL:
	case T::SHOCK: return t->down->text;
	case T::VAR_CALL: {
		const Tree* index = t->down->right->down;
		return std::string(t->down->text) + "[" + (index ? index->text : "") + "]";
	}
	case T::PLUS: return "(" + two(t, "+") + ")";
	case T::MPLUS: return "{" + two(t, "+") + "}";
	case T::MINUS: return "(" + two(t, "-") + ")";
	case T::MULT: return "(" + two(t, "*") + ")";
	case T::DIV: return "(" + two(t, "/") + ")";
	case T::POWER: return "(" + two(t, "^") + ")";
	case T::SIGN_MINUS: return "-" + show(t->down);
	case T::ARGLIST: {
		std::string s;
		for (const Tree* a = t->down; a; a = a->right) s += (s.empty() ? "" : ",") + show(a);
		return s;
	}
	case T::FUNC_CALL: return std::string(t->down->text) + "(" + show(t->down->right) + ")";
	case T::EXP_CALL: return "E[" + show(t->down) + "](" + show(t->down->right) + ")";
	case T::MIT: return "MIT[" + show(t->down) + "](" + show(t->down->right) + ")";
	default: return t->text;
	}
}

}  // namespace tb

#endif
