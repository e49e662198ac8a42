#ifndef TARN_DYNAREPRINTER_H
#define TARN_DYNAREPRINTER_H

// The Dynare printer: one equation instance of the first-order-condition
// tree as a line of Dynare's model block.
//
// Time indices become Dynare's (x[k] is x(k), x[inf] is steady_state(x));
// the expectations the compiler puts around the terms of a first-order
// condition and every expectation on current or later information are
// plain, since Dynare's equations hold in expectation on current
// information; an expectation the model writes on earlier information,
// E[k](...) with k < 0, is EXPECTATION(k)(...). A shock in a term that the
// conditions move in time is the shock of that period (eps(1)). A
// first-order condition is printed divided by its class instance's
// objective multiplier mu: each mu[k] is printed as a ratio of mu's.

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TARN_Classes.h"

class CParseInfo;
class Tree;

// How the objective multiplier mu prints in the equations it scales. The
// condition of the objective variable ties mu across periods; when it is
// c_0*mu[0] + c_1*mu[-1] = 0 with c_0 and c_1 free of mu, it gives the
// ratio g(t) = mu(t)/mu(t-1) = -c_1/c_0, and mu[k]/mu[0] is
// g(t+1)*...*g(t+k) (1/(g(t)*...*g(t+k+1)) for k < 0).
struct DynareScale {
	enum Form {
		Fixed,       // g is the same in every period, an expression of parameters: mu[k]/mu[0] = g^k
		Expression,  // g holds variables or shocks: each factor is -c_1/c_0 of its period
		Variable     // the condition has another form: g is the variable `ratio`
	};
	std::string multiplier;
	Form form = Fixed;
	std::string ratio;               // Fixed: the text of g; Variable: the variable's name
	std::vector<Tree*> now, before;  // Expression: the terms of the condition with mu[0] and with mu[-1]
};

class DynarePrinter {
public:
	// `objectiveMultipliers`: every objective multiplier with its postfix;
	// one met outside a condition it scales cannot be printed.
	DynarePrinter(CParseInfo& symbols, const std::set<std::string>& objectiveMultipliers);

	// The instance `post` (empty for none) of an equation, "lhs = rhs";
	// `scale` is null for an equation that is not divided. An equation is
	// divided by mu[0], or, when the ratio is a variable, by mu at its
	// lowest index, so that it is a polynomial in the ratio variable, linear
	// in its current value.
	std::string equation(Tree* eq, const std::string& post, Tree* locals, const DynareScale* scale);
	// How `multiplier` prints, as the condition of the objective variable
	// (of the class instance `post`) ties it across periods.
	DynareScale scaleOf(Tree* condition, const std::string& post, Tree* locals, const std::string& multiplier);
	// An expression over parameters (a shock's standard deviation).
	std::string expression(Tree* e, const std::string& post, Tree* locals);

	// What the last call met: the endogenous variables with their indices.
	const std::vector<std::pair<std::string, int_or_inf>>& occurrences() const { return seen; }
	// What the last call could not express, one text per finding.
	const std::vector<std::string>& problems() const { return found; }
	// The functions to declare with external_function, by argument count.
	const std::map<std::string, int>& externals() const { return declared; }

private:
	// A term of a first-order condition printed with its multiplier as 1,
	// and the index of that multiplier (inf when it holds none or more than
	// one).
	struct MultiplierTerm {
		int_or_inf index;
		std::string text;
		Tree* body;
	};

	CParseInfo& symbols;
	const std::set<std::string>& objectiveMultipliers;
	std::string post;
	Tree* locals = nullptr;
	const DynareScale* scale = nullptr;
	int base = 0;  // the index of the multiplier the equation is divided by
	std::vector<std::pair<std::string, int_or_inf>> seen;
	bool shockSeen = false;
	std::vector<int_or_inf> scaledAt;  // the indices of the scaling multiplier met
	std::vector<std::string> found;
	std::map<std::string, int> declared;

	void begin(const std::string& instance, Tree* localsBlock, const DynareScale* by);
	std::string print(Tree* t, int_or_inf shift);
	std::string chain(Tree* t, int_or_inf shift);
	std::string variable(Tree* var, int_or_inf shift);
	// mu[k]/mu[base].
	std::string ratio(int_or_inf k);
	// g(t+i) as a factor of a product.
	std::string ratioFactor(int i);
	std::string call(Tree* t, int_or_inf shift);
	std::string symbol(const char* name) const;
	// The terms of a first-order condition, each printed alone.
	std::vector<MultiplierTerm> multiplierTerms(Tree* condition, const std::string& multiplier);
	// The terms of an MPLUS chain, in order.
	static void terms(Tree* t, std::vector<Tree*>& out);
	// A term of a first-order condition without the expectation the
	// derivation put around it.
	static Tree* body(Tree* term);
};

#endif
