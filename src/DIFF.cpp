// The differentiation engine. `differentiate` records the derivative of every
// node it reaches in the node's own cache, keyed by the argument's code, so a
// subtree shared by several parents is differentiated once per argument and
// its record becomes a building block of each parent's derivative. Zero
// derivatives are never recorded: a node without a record is constant.

#include "CDiff.h"
#include "SumChain.h"
#include "TARN.h"
#include "treeWalk.h"
#include "utils.h"

namespace {

// The symbol name of a VAR_CALL, PARAM_CALL or SHOCK node.
const char* symbolName(const Tree* n) { return n->down->text; }

// Whether the derivative of an argument list holds only zeros: references
// without a child.
bool constantArguments(const Tree* derivedList) {
	for (const Tree* d = derivedList ? derivedList->down : nullptr; d; d = d->right)
		if (d->down) return false;
	return true;
}

}  // namespace

Tree* TARN::addTerm(int kind, Tree* sum, Tree* term, COptions& opt) {
	if (!term) return sum;
	Tree* r = nullptr;
	if (kind == MINUS) {
		if (!sum) {
			r = new Tree(SIGN_MINUS, "-", opt);
			r->down = term;
		} else {
			minusAST(sum, term, r, opt);
		}
	} else if (!sum) {
		r = term;
	} else {
		plusAST(sum, term, r, opt, kind == PLUS ? 0 : 1);
	}
	return r;
}

Tree* TARN::diffOperand(Tree* p, ARG& arg, COptions& opt) {
	if (!p) return nullptr;
	differentiate(p, arg, opt);
	if (p->isDiffZero(arg)) return nullptr;
	Tree* d = p->getDiffTree(arg);
	release(d, opt);
	return d;
}

void TARN::differentiate(Tree*& n, ARG& arg, COptions& opt) {
	if (n->isDiff(arg)) return;  // memoised, also for leaves reached twice
	if (treeWalk::isOperation(n) && !sumChainOf(n)) {
		differentiateChain(n, arg, opt);
		return;
	}
	Tree* r = nullptr;  // the derivative to record
	switch (n->ttype) {
	case ID:
	case NUMBER:
	case ZEROAST:
	case ONEAST:
	case HERE:
	case MATH_CONST:
		return;
	case PARAM_CALL:
		// A shock used in an equation is written like a parameter.
		if ((arg.isParam || arg.isShock) && utils::match(symbolName(n), arg.id)) r = new Tree(HERE, "H", opt);
		break;
	case SHOCK:
		if (arg.isShock && utils::match(symbolName(n), arg.id)) r = new Tree(HERE, "H", opt);
		break;
	case VAR_CALL:
		if (arg.isVar && utils::match(symbolName(n), arg.id) && varTimeIndex(n) == arg.index)
			r = new Tree(HERE, "H", opt);
		break;

	case FOC:
	case COLLECTION:
	case LITERAL_shocks:
		for (Tree* c = n->down; c; c = c->right) differentiate(c, arg, opt);
		return;
	case LITERAL_postfix:
	case LITERAL_locals:
		return;
	case ROOT:
	case EQ:
	case GEQ:
	case LEQ:
		// Transparent: the node shares its first child's whole cache.
		if (n->down) {
			differentiate(n->down, arg, opt);
			n->pdiff = n->down->pdiff;
		}
		return;

	case PLUS:
	case MPLUS:
	case MINUS: {
		// A long sum (any other operation went to differentiateChain): only
		// the terms that can hold the symbol have a derivative.
		const SumChain* chain = sumChainOf(n);
		chain->forEachTermOf(arg.id, [&](const SumChain::Term& term) {
			Tree* d = diffOperand(term.operand, arg, opt);
			r = term.joint ? addTerm(term.joint, r, d, opt) : d;
		});
		break;
	}
	case SIGN_MINUS: {
		Tree* da = diffOperand(n->down, arg, opt);
		if (da) {
			r = new Tree(SIGN_MINUS, "-", opt);
			r->down = da;
		}
		break;
	}
	case FUNC_CALL:
		differentiate(n->down->right, arg, opt);
		getDiffAST(n, arg, opt);
		return;
	case ARGLIST: {
		// One reference per argument, recorded even when all of them are zero.
		r = new Tree(ARGLIST, "ARG", opt);
		for (Tree* p = n->down; p; p = p->right) {
			Tree* d = diffOperand(p, arg, opt);
			r->addChild(addR(d, opt));
		}
		break;
	}
	case EXP_CALL:
	case MIT: {
		// The derivative of an expectation is the expectation of the derivative.
		Tree* de = diffOperand(n->down->right, arg, opt);
		if (!de) break;
		r = new Tree(n->ttype, n->ttype == EXP_CALL ? "EXP" : "MIT", opt);
		r->down = addR(n->down, opt);
		r->down->right = de;
		break;
	}
	default:
		reportError(std::string("DIFF: unsupported token ") + n->text);
		return;
	}
	n->addDiff(r, arg);
}

// A chain of operations, each the first operand of the one above (through
// references), is differentiated from its deepest operation up. Each
// operation then finds its first operand done, and recursion goes only into
// the second operands; the operations and their second operands are taken
// in the order the recursion down the first operands takes them.
void TARN::differentiateChain(Tree* top, ARG& arg, COptions& opt) {
	std::vector<Tree*> chain{top};  // top first: operations and the references between them
	Tree* first = top->down;
	while (first && !first->isDiff(arg) &&
	       (first->ttype == ROOT || (treeWalk::isOperation(first) && !sumChainOf(first)))) {
		chain.push_back(first);
		first = first->down;
	}
	if (first) differentiate(first, arg, opt);
	for (auto n = chain.rbegin(); n != chain.rend(); ++n) {
		Tree* below = (*n)->down;
		if ((*n)->ttype == ROOT) {
			if (below) (*n)->pdiff = below->pdiff;
			continue;
		}
		Tree* da = nullptr;
		if (below && !below->isDiffZero(arg)) {
			da = below->getDiffTree(arg);
			release(da, opt);
		}
		Tree* db = diffOperand(below ? below->right : nullptr, arg, opt);
		Tree* r = operationDerivative(*n, da, db, opt);
		(*n)->addDiff(r, arg);
	}
}

const SumChain* TARN::sumChainOf(Tree* n) {
	return SumChain::of(n, [this](const char* f) { return find_function(f) >= 0; });
}

Tree* TARN::operationDerivative(Tree* n, Tree* da, Tree* db, COptions& opt) {
	Tree* r = nullptr;
	switch (n->ttype) {
	case PLUS:
	case MPLUS:
	case MINUS: r = addTerm(n->ttype, da, db, opt); break;
	case MULT: {
		Tree* a = n->down;
		Tree* b = a->right;
		if (da && db) {
			Tree* left = nullptr;
			Tree* right = nullptr;
			multAST(da, b, left, opt);
			multAST(a, db, right, opt);
			plusAST(left, right, r, opt, 0);
		} else if (db) {
			multAST(a, db, r, opt);
		} else if (da) {
			multAST(da, b, r, opt);
		}
		break;
	}
	case DIV: {
		// d(a/b) = d(a)/b - (a/b)·(d(b)/b), reusing the quotient node itself.
		Tree* b = n->down->right;
		if (!da && !db) break;
		Tree* quotient = nullptr;  // d(a)/b
		if (da) divAST(da, b, quotient, opt);
		if (!db) {
			r = quotient;
			break;
		}
		Tree* correction = nullptr;  // (a/b)·(d(b)/b)
		divAST(db, b, correction, opt);
		multAST(n, correction, correction, opt);
		if (da) {
			r = new Tree(MINUS, "-", opt);
			r->down = quotient;  // linked directly: the quotient is a fresh node
			quotient->right = correction;
		} else {
			r = new Tree(SIGN_MINUS, "-", opt);
			r->down = correction;
		}
		break;
	}
	case POWER: {
		Tree* a = n->down;
		Tree* b = a->right;
		if (da && !db) {
			// (b·a^(b-1))·d(a): unlike a^b·((b/a)·d(a)) it stays finite at a = 0.
			Tree* one = intAST("1", opt);
			Tree* factor = nullptr;
			minusAST(b, one, factor, opt);
			powAST(a, factor, factor, opt);
			multAST(b, factor, factor, opt);
			multAST(factor, da, r, opt);
			break;
		}
		Tree* byBase = nullptr;      // a^b·((b/a)·d(a))
		Tree* byExponent = nullptr;  // a^b·(log(a)·d(b))
		if (da) {
			divAST(b, a, byBase, opt);
			multAST(byBase, da, byBase, opt);
			multAST(n, byBase, byBase, opt);
		}
		if (db) {
			Tree* log = new Tree(FUNC_CALL, "FUN", opt);
			log->down = new Tree(ID, "log", opt);
			log->down->right = new Tree(ARGLIST, "ARG", opt);
			log->down->right->down = addR(a, opt);
			multAST(log, db, byExponent, opt);
			multAST(n, byExponent, byExponent, opt);
		}
		if (byBase && byExponent)
			plusAST(byBase, byExponent, r, opt, 0);
		else
			r = byExponent;
		break;
	}
	default: break;
	}
	return r;
}

void TARN::getDiffAST(Tree*& n, ARG& arg, COptions& opt) {
	const char* name = n->down->text;
	const int code = find_function(name);
	if (code == -1) {
		reportError(std::string("undefined function ") + name);
		return;
	}
	// Under the identities of zero a function of constant arguments is
	// constant: its rule would only build a factor to multiply by zero.
	if (opt.opt_diff.isSimple && constantArguments(n->down->right->getDiffTree(arg))) return;
	Tree* result = nullptr;
	int status = 0;  // a wrong argument count just leaves the derivative zero
	diff_pred_func(code, n->down->right, arg, status, opt, result);
	n->addDiff(result, arg);
}

int TARN::find_function(const char* name) {
	for (size_t i = 0; i < func_predet.size(); ++i)
		if (utils::match(func_predet[i].c_str(), name)) return static_cast<int>(i);
	return -1;
}
