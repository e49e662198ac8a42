/*
 * Answers, for one function name, which of four ways a caller has to write it for Dynare. The
 * answers sit in one constant table built on the first call, and each call is a single lookup by
 * exact, case-sensitive name. The caller gets a pointer into that table, so it owns nothing and
 * may keep the pointer while the program runs.
 */
#include "dynareFunctions.h"

#include <map>

// A template whose outermost operation is a sum or quotient carries its own parentheses, so its
// text can stand under a power or in a product. tanh and coth use a single exp: for a large
// argument the fraction goes to 0 and the result to 1, where a quotient of two exps would be
// Inf/Inf. At 0, heaviside gives (1+0)/2 = 0.5.
const DynareFunction* dynareFunction(const std::string& name) {
	using F = DynareFunction;
	// The hyperbolic functions and their inverses, and erfc, are missing from
	// Dynare's model language: they are written over exp, log, sqrt and erf.
	// The inverse reciprocal functions follow MATLAB's definitions
	// (acot(x) = atan(1/x), ...), which the generated MATLAB code calls.
	static const std::map<std::string, F> table = {
	    {"acos", {F::NATIVE, nullptr, 0}},
	    {"asin", {F::NATIVE, nullptr, 0}},
	    {"atan", {F::NATIVE, nullptr, 0}},
	    {"cos", {F::NATIVE, nullptr, 0}},
	    {"sin", {F::NATIVE, nullptr, 0}},
	    {"tan", {F::NATIVE, nullptr, 0}},
	    {"erf", {F::NATIVE, nullptr, 0}},
	    {"exp", {F::NATIVE, nullptr, 0}},
	    {"log", {F::NATIVE, nullptr, 0}},
	    {"log10", {F::NATIVE, nullptr, 0}},
	    {"sqrt", {F::NATIVE, nullptr, 0}},
	    {"cot", {F::REWRITE, "(1/tan($))", 0}},
	    {"sec", {F::REWRITE, "(1/cos($))", 0}},
	    {"csc", {F::REWRITE, "(1/sin($))", 0}},
	    {"acot", {F::REWRITE, "atan(1/$)", 0}},
	    {"asec", {F::REWRITE, "acos(1/$)", 0}},
	    {"acsc", {F::REWRITE, "asin(1/$)", 0}},
	    {"sinh", {F::REWRITE, "((exp($)-exp(-$))/2)", 0}},
	    {"cosh", {F::REWRITE, "((exp($)+exp(-$))/2)", 0}},
	    {"tanh", {F::REWRITE, "(1-2/(exp(2*$)+1))", 0}},
	    {"coth", {F::REWRITE, "(1+2/(exp(2*$)-1))", 0}},
	    {"sech", {F::REWRITE, "(2/(exp($)+exp(-$)))", 0}},
	    {"csch", {F::REWRITE, "(2/(exp($)-exp(-$)))", 0}},
	    {"asinh", {F::REWRITE, "log($+sqrt($^2+1))", 0}},
	    {"acosh", {F::REWRITE, "log($+sqrt($^2-1))", 0}},
	    {"atanh", {F::REWRITE, "(log((1+$)/(1-$))/2)", 0}},
	    {"acoth", {F::REWRITE, "(log(($+1)/($-1))/2)", 0}},
	    {"asech", {F::REWRITE, "log(1/$+sqrt(1/$^2-1))", 0}},
	    {"acsch", {F::REWRITE, "log(1/$+sqrt(1/$^2+1))", 0}},
	    {"erfc", {F::REWRITE, "(1-erf($))", 0}},
	    {"heaviside", {F::REWRITE, "((1+sign($))/2)", 0}},
	    {"gamma", {F::EXTERNAL, nullptr, 1}},
	    {"gammaln", {F::EXTERNAL, nullptr, 1}},
	    {"beta", {F::EXTERNAL, nullptr, 2}},
	    {"betaln", {F::EXTERNAL, nullptr, 2}},
	    {"psi", {F::EXTERNAL, "psi(0,$)", 2}},
	    {"airy", {F::EXTERNAL, "airy(0,$)", 2}},
	    {"cosint", {F::MISSING, nullptr, 0}},
	    {"sinint", {F::MISSING, nullptr, 0}},
	    {"dirac", {F::MISSING, nullptr, 0}},
	    {"lambertw", {F::MISSING, nullptr, 0}},
	    {"hypergeom", {F::MISSING, nullptr, 0}},
	    {"zeta", {F::MISSING, nullptr, 0}},
	};
	auto found = table.find(name);
	// A function that cannot be exported still has an entry, of kind MISSING, so null only means
	// that the name is not in the table.
	return found == table.end() ? nullptr : &found->second;
}
