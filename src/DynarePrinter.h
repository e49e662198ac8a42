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
// objective multiplier mu: each mu[k] is printed as the ratio mu[k]/mu[0].

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TARN_Classes.h"

class CParseInfo;
class Tree;

// How mu[k]/mu[0] is printed: powers of a fixed ratio g = mu[0]/mu[-1]
// (`ratio` is its text), or products of the ratio variable `ratio`.
struct DynareScale {
	std::string multiplier;
	bool ratioIsVariable = false;
	std::string ratio;
};

class DynarePrinter {
public:
	// `objectiveMultipliers`: every objective multiplier with its postfix;
	// one met outside a condition it scales cannot be printed.
	DynarePrinter(CParseInfo& symbols, const std::set<std::string>& objectiveMultipliers);

	// The instance `post` (empty for none) of an equation, "lhs = rhs";
	// `scale` is null for an equation that is not divided.
	std::string equation(Tree* eq, const std::string& post, Tree* locals, const DynareScale* scale);
	// g = mu[0]/mu[-1] as fixed by the condition of the objective variable,
	// c_0*mu[0] + c_1*mu[-1] = 0 with c_0 and c_1 free of variables: the
	// text of -c_1/c_0. Empty when the condition has another form.
	std::string fixedRatio(Tree* condition, const std::string& post, Tree* locals, const std::string& multiplier);
	// An expression over parameters (a shock's standard deviation).
	std::string expression(Tree* e, const std::string& post, Tree* locals);

	// What the last call met: the endogenous variables with their indices.
	const std::vector<std::pair<std::string, int_or_inf>>& occurrences() const { return seen; }
	// What the last call could not express, one text per finding.
	const std::vector<std::string>& problems() const { return found; }
	// The functions to declare with external_function, by argument count.
	const std::map<std::string, int>& externals() const { return declared; }

private:
	CParseInfo& symbols;
	const std::set<std::string>& objectiveMultipliers;
	std::string post;
	Tree* locals = nullptr;
	const DynareScale* scale = nullptr;
	std::vector<std::pair<std::string, int_or_inf>> seen;
	std::vector<int_or_inf> scaledAt;  // the indices of the scaling multiplier met
	std::vector<std::string> found;
	std::map<std::string, int> declared;

	void begin(const std::string& instance, Tree* localsBlock, const DynareScale* by);
	std::string print(Tree* t, int_or_inf shift);
	std::string chain(Tree* t, int_or_inf shift);
	std::string variable(Tree* var, int_or_inf shift);
	std::string ratio(int_or_inf k);
	std::string call(Tree* t, int_or_inf shift);
	std::string symbol(const char* name) const;
	// The terms of a first-order condition, each printed alone: the index of
	// the multiplier it holds (inf when it holds none or more than one) and
	// its text with the multiplier as 1.
	std::vector<std::pair<int_or_inf, std::string>> multiplierTerms(Tree* condition, const std::string& multiplier);
	// The terms of an MPLUS chain, in order.
	static void terms(Tree* t, std::vector<Tree*>& out);
	// A term of a first-order condition without the expectation the
	// derivation put around it.
	static Tree* body(Tree* term);
};

#endif
