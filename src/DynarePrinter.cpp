#include "DynarePrinter.h"

#include <cctype>

#include "CParseInfo.h"
#include "CTree.h"
#include "TARNTokenTypes.hpp"
#include "exprParts.h"
#include "predefinedFunctions.h"
#include "treeWalk.h"
#include "utils.h"

namespace {

using exprParts::timeValue;

std::string indexText(int k) {
	std::string digits;
	utils::int2str(k, digits);
	return digits;
}

// Whether s is "(X)" with the outer parentheses matching each other.
bool isWrapped(const std::string& s) {
	if (s.size() < 2 || s.front() != '(' || s.back() != ')') return false;
	int depth = 0;
	for (size_t i = 0; i + 1 < s.size(); ++i) {
		if (s[i] == '(') ++depth;
		if (s[i] == ')' && --depth == 0) return false;
	}
	return true;
}

bool isNegation(const std::string& s) { return s.size() >= 4 && s.compare(0, 2, "(-") == 0 && isWrapped(s); }

bool isIdentifier(const std::string& s) {
	if (s.empty() || !(isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
	for (char c : s)
		if (!(isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
	return true;
}

bool isNumber(const std::string& s) {
	return !s.empty() && s.find_first_not_of("0123456789.") == std::string::npos;
}

// The text of a left-nested chain of binary operations, built from its
// first operand on: "(" * opens + tail. Each level that wraps the text
// below adds one parenthesis on either side, so a chain of n operations
// costs its length instead of n copies of the text below.
struct ChainText {
	size_t opens = 0;
	std::string tail;

	bool is(const char* text) const { return opens == 0 && tail == text; }
	std::string text() const { return std::string(opens, '(') + tail; }

	// The operation's text with this text as left operand. The identities
	// of one and zero keep the exported equations readable; the trees keep
	// a factor 1 wherever a derivative was one.
	void apply(int ttype, std::string right) {
		const bool leftStays = ((ttype == TARNTokenTypes::MULT || ttype == TARNTokenTypes::DIV ||
		                         ttype == TARNTokenTypes::POWER) &&
		                        right == "1") ||
		                       ((ttype == TARNTokenTypes::PLUS || ttype == TARNTokenTypes::MPLUS ||
		                         ttype == TARNTokenTypes::MINUS) &&
		                        right == "0");
		const bool rightStays = (ttype == TARNTokenTypes::MULT && is("1")) ||
		                        ((ttype == TARNTokenTypes::PLUS || ttype == TARNTokenTypes::MPLUS) && is("0"));
		if (rightStays) {
			tail = std::move(right);
		} else if (!leftStays) {
			++opens;
			tail += exprParts::binaryOperator(ttype);
			tail += right;
			tail += ")";
		}
	}
};

std::string negate(const std::string& s) {
	if (s == "0") return s;
	if (isNegation(s)) return s.substr(2, s.size() - 3);
	return "(-" + s + ")";
}

// A rewrite's text with its argument in place of every '$'.
std::string substitute(const std::string& text, const std::string& argument) {
	const std::string operand =
	    isIdentifier(argument) || isWrapped(argument) || isNumber(argument) ? argument : "(" + argument + ")";
	std::string out;
	for (char c : text) out += c == '$' ? operand : std::string(1, c);
	return out;
}

}  // namespace

DynarePrinter::DynarePrinter(CParseInfo& info, const std::set<std::string>& multipliers)
    : symbols(info), objectiveMultipliers(multipliers) {}

void DynarePrinter::begin(const std::string& instance, Tree* localsBlock, const DynareScale* by) {
	post = instance;
	locals = localsBlock;
	scale = by;
	base = 0;
	seen.clear();
	shockSeen = false;
	scaledAt.clear();
	found.clear();
}

void DynarePrinter::terms(Tree* root, std::vector<Tree*>& out) {
	treeWalk::walk(root, [&out](Tree* t, auto below) {
		t = Tree::skipRefs(t);
		if (t && t->ttype == TARNTokenTypes::MPLUS) {
			below(t->down);
			below(t->down->right);
		} else {
			out.push_back(t);
		}
	});
}

Tree* DynarePrinter::body(Tree* term) {
	return term && term->ttype == TARNTokenTypes::EXP_CALL ? term->down->right : term;
}

std::string DynarePrinter::equation(Tree* eq, const std::string& instance, Tree* localsBlock,
                                    const DynareScale* by) {
	begin(instance, localsBlock, by);
	Tree* root = Tree::skipRefs(eq);
	if (root && root->ttype == TARNTokenTypes::EQ) {
		Tree* difference = Tree::skipRefs(root->down);
		if (difference && difference->ttype == TARNTokenTypes::MINUS)
			return print(difference->down, 0) + " = " + print(difference->down->right, 0);
		return print(difference, 0) + " = 0";
	}
	if (by && by->form == DynareScale::Variable) {
		int lowest = 0;
		bool first = true;
		for (const MultiplierTerm& term : multiplierTerms(root, by->multiplier))
			if (term.index.isInt() && (first || term.index.getInt() < lowest)) {
				lowest = term.index.getInt();
				first = false;
			}
		begin(instance, localsBlock, by);
		base = lowest;
	}
	// A first-order condition: a sum of terms, each under the expectation
	// of the period whose choice it comes from.
	std::vector<Tree*> parts;
	terms(root, parts);
	std::string sum;
	for (Tree* term : parts) {
		std::string text = print(body(term), 0);
		if (text == "0") continue;
		if (sum.empty()) {
			sum = text;
		} else if (isNegation(text)) {
			sum += " - " + text.substr(2, text.size() - 3);
		} else {
			sum += " + " + text;
		}
	}
	return (sum.empty() ? "0" : sum) + " = 0";
}

namespace {

// g = -before/now, as the condition now*mu[0] + before*mu[-1] = 0 gives it.
std::string ratioText(const std::string& now, const std::string& before) {
	if (now == "(-1)") return before;
	if (now == "1") return negate(before);
	return "(" + negate(before) + "/" + now + ")";
}

// The terms added up: ((t1+t2)+t3)...
void addTo(std::string& sum, const std::string& term) { sum = sum.empty() ? term : "(" + sum + "+" + term + ")"; }

}  // namespace

DynareScale DynarePrinter::scaleOf(Tree* condition, const std::string& instance, Tree* localsBlock,
                                   const std::string& multiplier) {
	begin(instance, localsBlock, nullptr);
	DynareScale by{multiplier, DynareScale::Variable, multiplier + "_ratio", {}, {}};
	std::string now, before;
	std::vector<Tree*> nowTerms, beforeTerms;
	for (const MultiplierTerm& term : multiplierTerms(Tree::skipRefs(condition), multiplier)) {
		if (term.index != int_or_inf(0) && term.index != int_or_inf(-1)) return by;
		const bool current = term.index == int_or_inf(0);
		addTo(current ? now : before, term.text);
		(current ? nowTerms : beforeTerms).push_back(term.body);
	}
	if (now.empty() || before.empty() || !found.empty()) return by;
	if (seen.empty() && !shockSeen) {
		by.form = DynareScale::Fixed;
		by.ratio = ratioText(now, before);
	} else {
		by.form = DynareScale::Expression;
		by.ratio.clear();
		by.now = nowTerms;
		by.before = beforeTerms;
	}
	return by;
}

std::vector<DynarePrinter::MultiplierTerm> DynarePrinter::multiplierTerms(Tree* condition,
                                                                         const std::string& multiplier) {
	const DynareScale* outer = scale;
	const int outerBase = base;
	DynareScale one{multiplier, DynareScale::Fixed, "1", {}, {}};
	scale = &one;
	base = 0;
	std::vector<Tree*> parts;
	terms(condition, parts);
	std::vector<MultiplierTerm> out;
	for (Tree* term : parts) {
		scaledAt.clear();
		std::string text = print(body(term), 0);
		// A term without the multiplier (or with it twice) breaks the form
		// the normalisation rests on; it is marked by the index inf.
		out.push_back({scaledAt.size() == 1 ? scaledAt[0] : int_or_inf('i'), text, body(term)});
	}
	scale = outer;
	base = outerBase;
	return out;
}

std::string DynarePrinter::expression(Tree* e, const std::string& instance, Tree* localsBlock) {
	begin(instance, localsBlock, nullptr);
	return print(e, 0);
}

std::string DynarePrinter::symbol(const char* name) const {
	std::string s = name;
	if (!post.empty() && exprParts::isLocal(name, locals)) s += "_" + post;
	return s;
}

std::string DynarePrinter::print(Tree* t, int_or_inf shift) {
	if (!t) return "0";  // an absent tree is the constant zero
	switch (t->ttype) {
		case TARNTokenTypes::INT:
		case TARNTokenTypes::NUMBER:
		case TARNTokenTypes::ZEROAST:
		case TARNTokenTypes::ONEAST:
		case TARNTokenTypes::MATH_CONST: return t->text;
		case TARNTokenTypes::ROOT: return print(t->down, shift);
		case TARNTokenTypes::MPLUS:
		case TARNTokenTypes::PLUS:
		case TARNTokenTypes::MINUS:
		case TARNTokenTypes::MULT:
		case TARNTokenTypes::DIV:
		case TARNTokenTypes::POWER: return chain(t, shift);
		case TARNTokenTypes::SIGN_MINUS: return negate(print(t->down, shift));
		case TARNTokenTypes::FUNC_CALL: return call(t, shift);
		case TARNTokenTypes::VAR_CALL: return variable(t, shift);
		case TARNTokenTypes::PARAM_CALL: {
			// A shock in a term moved in time is the shock of that period.
			std::string name = symbol(t->down->text);
			if (symbols.isShock(t->down->text)) shockSeen = true;
			if (!symbols.isShock(t->down->text) || !shift.isInt() || shift.getInt() == 0) return name;
			return name + "(" + indexText(shift.getInt()) + ")";
		}
		case TARNTokenTypes::EXP_CALL: {
			Tree* time = Tree::skipRefs(t->down);
			int_or_inf written = timeValue(time);
			int_or_inf at = written + shift;
			size_t before = seen.size();
			std::string inner = print(t->down->right, shift);
			bool lagged = written.isInt() && written.getInt() < 0 && at.isInt() && at.getInt() < 0;
			// An expectation of a constant is the constant.
			if (!lagged || seen.size() == before) return inner;
			return "EXPECTATION(" + indexText(at.getInt()) + ")(" + inner + ")";
		}
		case TARNTokenTypes::MIT: {
			Tree* by = Tree::skipRefs(t->down);
			return print(t->down->right, shift + utils::atof(by->text));
		}
		case TARNTokenTypes::HERE: return "1";
		default:
			found.push_back(std::string("unexpected token ") + t->text);
			return "0";
	}
}

// A long sum prints as ((t1+t2)+t3)+...: the left operands are walked
// down to the first one, which prints first, and each operation then adds
// its right operand, in the order of the recursive print.
std::string DynarePrinter::chain(Tree* t, int_or_inf shift) {
	std::vector<Tree*> operations;  // the outermost first
	Tree* first = t;
	while (treeWalk::isOperation(first)) {
		operations.push_back(first);
		first = first->down;
		while (first && first->ttype == TARNTokenTypes::ROOT) first = first->down;
	}
	ChainText text{0, print(first, shift)};
	for (auto op = operations.rbegin(); op != operations.rend(); ++op)
		text.apply((*op)->ttype, print((*op)->down->right, shift));
	return text.text();
}

std::string DynarePrinter::variable(Tree* var, int_or_inf shift) {
	std::string name = symbol(var->down->text);
	int_or_inf k = timeValue(var->down->right) + shift;
	if (objectiveMultipliers.count(name)) {
		if (scale && scale->multiplier == name) return ratio(k);
		found.push_back("the objective multiplier " + name +
		                " stands outside the first-order conditions it scales; it has no level that Dynare could use");
		return name;
	}
	seen.emplace_back(name, k);
	if (!k.isInt()) return "steady_state(" + name + ")";
	if (k.getInt() == 0) return name;
	return name + "(" + indexText(k.getInt()) + ")";
}

// mu[k]/mu[base]: g^k for a fixed ratio g (base is 0 then); otherwise the
// product of g over the periods base+1 ... k, or 1 over the product over
// k+1 ... base for k < base.
std::string DynarePrinter::ratio(int_or_inf k) {
	scaledAt.push_back(k);
	if (!k.isInt()) {
		found.push_back("the objective multiplier " + scale->multiplier +
		                " at [inf] has no steady state: it grows or shrinks from period to period");
		return "1";
	}
	const int n = k.getInt() - base;
	if (n == 0 || (scale->form == DynareScale::Fixed && scale->ratio == "1")) return "1";
	if (scale->form == DynareScale::Fixed) {
		const std::string& g = scale->ratio;
		std::string factor = isIdentifier(g) ? g : "(" + g + ")";
		return n == 1 ? factor : factor + "^(" + indexText(n) + ")";
	}
	const int from = n > 0 ? base + 1 : k.getInt() + 1;
	const int to = n > 0 ? k.getInt() : base;
	std::string product;
	for (int i = from; i <= to; ++i) product += (product.empty() ? "" : "*") + ratioFactor(i);
	if (from != to) product = "(" + product + ")";
	return n > 0 ? product : "(1/" + product + ")";
}

std::string DynarePrinter::ratioFactor(int i) {
	if (scale->form == DynareScale::Variable) {
		seen.emplace_back(scale->ratio, i);
		return i == 0 ? scale->ratio : scale->ratio + "(" + indexText(i) + ")";
	}
	// -c_1/c_0 of period t+i: the condition's terms moved by i periods, the
	// multiplier as 1.
	const DynareScale* outer = scale;
	const int outerBase = base;
	const std::vector<int_or_inf> outerScaled = scaledAt;
	DynareScale one{outer->multiplier, DynareScale::Fixed, "1", {}, {}};
	scale = &one;
	base = 0;
	std::string now, before;
	for (Tree* term : outer->now) addTo(now, print(term, i));
	for (Tree* term : outer->before) addTo(before, print(term, i));
	scale = outer;
	base = outerBase;
	scaledAt = outerScaled;
	const std::string g = ratioText(now, before);
	return isIdentifier(g) || isWrapped(g) ? g : "(" + g + ")";
}

std::string DynarePrinter::call(Tree* t, int_or_inf shift) {
	std::string name = t->down->text;
	std::vector<std::string> args;
	Tree* list = Tree::skipRefs(t->down->right);
	for (Tree* a = list ? list->down : nullptr; a; a = a->right) args.push_back(print(a, shift));
	std::string joined;
	for (const std::string& a : args) joined += (joined.empty() ? "" : ",") + a;
	const PredefinedFunction* f = predefinedFunction(name);
	if (!f) {
		found.push_back("function " + name + " is unknown");
		return name + "(" + joined + ")";
	}
	const int given = static_cast<int>(args.size());
	if (!f->takes(given)) {
		found.push_back(argumentCountError(*f, given));
		return name + "(" + joined + ")";
	}
	const DynareSpelling& dynare = f->dynare;
	switch (dynare.kind) {
		case DynareSpelling::Native: return name + "(" + joined + ")";
		case DynareSpelling::Rewrite: return substitute(dynare.text, args[0]);
		case DynareSpelling::External:
			declared[name] = dynare.nargs;
			if (dynare.text && given == 1) return substitute(dynare.text, args[0]);
			return name + "(" + joined + ")";
		case DynareSpelling::Missing: break;
	}
	found.push_back("function " + name +
	                " cannot be exported to Dynare: Dynare does not know it and MATLAB has it only in a toolbox");
	return name + "(" + joined + ")";
}
