// Chain-rule derivatives of the predefined functions. Every rule is written
// with the names the generated MATLAB code calls, so a derivative that needs
// another function (psi for gamma, dirac for heaviside, the next order of
// dirac, psi or zeta, another kind of airy) gets it as a call of its own.

#include <initializer_list>
#include <string>

#include "TARN.h"
#include "predefinedFunctions.h"

namespace {

using R = DerivativeRule;

// A new argument list over the given nodes, linked directly: each is a fresh
// node or the call's last argument, so no shared sibling link is overwritten.
Tree* argumentList(std::initializer_list<Tree*> args) {
	Tree* list = new Tree(TARNTokenTypes::ARGLIST, "ARG");
	Tree* last = nullptr;
	for (Tree* a : args) {
		(last ? last->right : list->down) = a;
		last = a;
	}
	return list;
}

Tree* call(const char* name, Tree* args) {
	Tree* c = new Tree(TARNTokenTypes::FUNC_CALL, "FUN");
	c->down = new Tree(TARNTokenTypes::ID, name);
	c->down->right = args;
	return c;
}

// The order k of airy(k, x) when it is written as one of the numbers 0 to 3,
// else -1.
int airyOrder(Tree* k) {
	k = Tree::skipRefs(k);
	if (!k || (k->ttype != TARNTokenTypes::INT && k->ttype != TARNTokenTypes::NUMBER)) return -1;
	const std::string text = k->text;
	for (int order = 0; order <= 3; ++order)
		if (text == std::to_string(order) || text == std::to_string(order) + ".0") return order;
	return -1;
}

}  // namespace

void TARN::diff_pred_func(int code, Tree*& args, ARG& arg, int& status, COptions& opt, Tree*& result) {
	status = 0;
	result = nullptr;
	const std::vector<PredefinedFunction>& functions = predefinedFunctions();
	if (code < 0 || static_cast<size_t>(code) >= functions.size()) return;
	const PredefinedFunction& function = functions[static_cast<size_t>(code)];
	if (!function.takes(args->nChild())) {
		status = 1;
		return;
	}

	// The formulas below read as written: each builder is one constructor.
	auto mul = [&](Tree* a, Tree* b) { Tree* r = nullptr; multAST(a, b, r, opt); return r; };
	auto div = [&](Tree* a, Tree* b) { Tree* r = nullptr; divAST(a, b, r, opt); return r; };
	auto pow = [&](Tree* a, Tree* b) { Tree* r = nullptr; powAST(a, b, r, opt); return r; };
	auto add = [&](Tree* a, Tree* b) { Tree* r = nullptr; plusAST(a, b, r, opt, 0); return r; };
	auto sub = [&](Tree* a, Tree* b) { Tree* r = nullptr; minusAST(a, b, r, opt); return r; };
	auto neg = [&](Tree* a) { Tree* r = nullptr; sign_minAST(a, r, opt); return r; };
	auto ref = [&](Tree* a) { return addR(a, opt); };
	auto num = [&](const char* text) { return intAST(text, opt); };
	auto square = [&](Tree* a) { return pow(a, num("2")); };
	auto sqrtOf = [&](Tree* a) { return pow(a, num("0.5")); };
	// The derivative record of an argument node, released for the Jacobian pass.
	auto record = [&](Tree* p) { Tree* d = p->getDiffTree(arg); release(d, opt); return d; };
	auto warnUnlessConstant = [&](Tree* p, const std::string& message) {
		if (!p->isDiffZero(arg)) reportWarning(message);
	};
	// 2·exp(-x^2)/sqrt(pi): the derivative of erf.
	auto gaussian = [&](Tree* x) {
		Tree* e = call("exp", argumentList({neg(square(x))}));
		return mul(div(e, sqrtOf(new Tree(MATH_CONST, "pi"))), num("2"));
	};
	// f(k + 1, x)·dx for the orders of f(k, x), and f(1, x)·dx for f(x).
	auto nextOrder = [&](const char* name, const char* orderMessage) {
		Tree* first = args->down;
		if (!first->right) return mul(call(name, argumentList({num("1"), first})), record(first));
		warnUnlessConstant(first, std::string("the first argument in function ") + name + orderMessage);
		Tree* x = first->right;
		return mul(call(name, argumentList({add(first, num("1")), x})), record(x));
	};
	// airy(k, x) is Ai, Ai', Bi, Bi' for k = 0 ... 3, and airy(x) is Ai. By
	// the Airy equation y'' = x·y the derivative of an even order is the
	// next order, that of an odd order x times the order before. An order
	// that is not written as a number takes its parity p = (1 - cos(pi·k))/2
	// at run time: airy(k + 1 - 2p, x)·x^p.
	auto airyDerivative = [&]() {
		static const char* const orders[] = {"0", "1", "2", "3"};
		Tree* first = args->down;
		if (!first->right) return mul(call("airy", argumentList({num("1"), first})), record(first));
		Tree* x = first->right;
		const int k = airyOrder(first);
		if (k == 0 || k == 2) return mul(call("airy", argumentList({num(orders[k + 1]), x})), record(x));
		if (k == 1 || k == 3) return mul(mul(x, call("airy", argumentList({num(orders[k - 1]), x}))), record(x));
		warnUnlessConstant(first, "the first argument in function airy must be a constant integer");
		Tree* piK = mul(new Tree(MATH_CONST, "pi"), ref(first));
		Tree* parity = div(sub(num("1"), call("cos", argumentList({piK}))), num("2"));
		Tree* order = sub(add(first, num("1")), mul(num("2"), parity));
		return mul(mul(call("airy", argumentList({order, x})), pow(ref(x), ref(parity))), record(x));
	};
	// psi(a)·da + psi(b)·db - psi(a + b)·(da + db): the derivative of betaln.
	auto logBeta = [&]() {
		Tree* a = args->down;
		Tree* b = a->right;
		Tree* da = record(a);
		Tree* db = record(b);
		Tree* parts = add(mul(call("psi", argumentList({ref(a)})), da), mul(call("psi", argumentList({ref(b)})), db));
		return sub(parts, mul(call("psi", argumentList({add(a, b)})), add(da, db)));
	};

	Tree* x = args->down;
	auto self = [&](const char* name) { return call(name, args); };
	// The derivative of the argument of a function of one argument x.
	Tree* dx = function.maxArgs == 1 ? record(x) : nullptr;
	switch (function.rule) {
	case R::Airy: result = airyDerivative(); return;
	case R::Dirac: result = nextOrder("dirac", " must be a constant integer"); return;
	case R::Psi: result = nextOrder("psi", " must be a constant integer"); return;
	case R::Zeta: result = nextOrder("zeta", " must be constant integer"); return;
	case R::Hypergeom: {
		Tree* a = x;
		Tree* b = a->right;
		Tree* z = b->right;
		warnUnlessConstant(a, "the first argument in function hypergeom must be a constant integer");
		warnUnlessConstant(b, "the second argument in function hypergeom must be a constant integer");
		Tree* next = call("hypergeom", argumentList({add(a, num("1")), add(b, num("1")), z}));
		result = mul(mul(div(a, b), next), record(z));
		return;
	}
	case R::Beta: result = mul(logBeta(), self("beta")); return;
	case R::Betaln: result = logBeta(); return;
	case R::Acos: result = neg(div(dx, sqrtOf(sub(num("1"), square(x))))); break;
	case R::Acosh: result = div(dx, mul(sqrtOf(sub(x, num("1"))), sqrtOf(add(x, num("1"))))); break;
	case R::Acot: result = div(neg(dx), add(num("1"), square(x))); break;
	case R::Acoth: result = div(dx, sub(num("1"), square(x))); break;
	case R::Acsc: result = div(neg(dx), mul(x, sqrtOf(sub(square(x), num("1"))))); break;
	case R::Acsch: result = div(neg(dx), mul(x, sqrtOf(add(square(x), num("1"))))); break;
	case R::Asec: result = div(dx, mul(x, sqrtOf(sub(square(x), num("1"))))); break;
	case R::Asech: {
		Tree* inverse = div(num("1"), x);
		Tree* root = mul(mul(square(x), sqrtOf(sub(inverse, num("1")))), sqrtOf(add(inverse, num("1"))));
		result = div(neg(dx), root);
		break;
	}
	case R::Asin: result = div(dx, sqrtOf(sub(num("1"), square(x)))); break;
	case R::Asinh: result = div(dx, sqrtOf(add(num("1"), square(x)))); break;
	case R::Atan: result = div(dx, add(num("1"), square(x))); break;
	case R::Atanh: result = div(dx, sub(num("1"), square(x))); break;
	case R::Cos: result = neg(mul(self("sin"), dx)); break;
	case R::Cosh: result = mul(self("sinh"), dx); break;
	case R::Cosint: result = mul(div(self("cos"), x), dx); break;
	case R::Cot: result = mul(sub(neg(num("1")), square(self("cot"))), dx); break;
	case R::Coth: result = mul(sub(num("1"), square(self("coth"))), dx); break;
	case R::Csc: result = mul(neg(mul(self("cot"), self("csc"))), dx); break;
	case R::Csch: result = mul(neg(mul(self("coth"), self("csch"))), dx); break;
	case R::Erf: result = mul(gaussian(x), dx); break;
	case R::Exp: result = mul(self("exp"), dx); break;
	case R::Gamma: result = mul(mul(self("gamma"), self("psi")), dx); break;
	case R::Heaviside: result = mul(self("dirac"), dx); break;
	case R::Lambertw: {
		Tree* w = self("lambertw");
		result = mul(div(w, mul(add(w, num("1")), x)), dx);
		break;
	}
	case R::Log: result = mul(div(num("1"), x), dx); break;
	case R::Log10: result = mul(div(num("1"), mul(x, call("log", argumentList({num("10")})))), dx); break;
	case R::Sec: result = mul(mul(self("sec"), self("tan")), dx); break;
	case R::Sech: result = mul(neg(mul(self("sech"), self("tanh"))), dx); break;
	case R::Sin: result = mul(self("cos"), dx); break;
	case R::Sinh: result = mul(self("cosh"), dx); break;
	case R::Sinint: result = mul(div(self("sin"), x), dx); break;
	case R::Sqrt: result = mul(mul(pow(x, num("-0.5")), num("0.5")), dx); break;
	case R::Tan: result = mul(add(num("1"), square(self("tan"))), dx); break;
	case R::Tanh: result = mul(sub(num("1"), square(self("tanh"))), dx); break;
	case R::Erfc: result = neg(mul(gaussian(x), dx)); break;
	case R::Gammaln: result = mul(self("psi"), dx); break;
	}
}
