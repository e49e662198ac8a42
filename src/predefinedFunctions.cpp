/*
 * Holds the function table and the lookups over it. The table is built once and never changed
 * afterwards, so the name index can keep plain pointers into it and callers may hold on to the
 * entries they get. The argument-count message is built from the same entries, so a changed row
 * changes the message with it.
 */
#include "predefinedFunctions.h"

#include <unordered_map>

namespace {

using R = DerivativeRule;
using D = DynareSpelling;

// The hyperbolic functions and their inverses, and erfc, are missing from
// Dynare's model language: they are written over exp, log, sqrt and erf.
// The inverse reciprocal functions follow MATLAB's definitions
// (acot(x) = atan(1/x), ...), which the generated MATLAB code calls.
const D native{D::Native, nullptr, 0};
// Like native, this is initialised from constants, hence before any code runs; a table built early
// by another static initialiser copies finished values.
const D missing{D::Missing, nullptr, 0};
// Each text is a single function call or stands in parentheses of its own, so it can replace a
// call inside a larger expression. Without them 1/cot(x) would turn into 1/1/tan(x), which is
// 1/tan(x). Only the pointer is stored, so the text must outlive the table, as a literal does.
D rewrite(const char* text) { return {D::Rewrite, text, 0}; }
// The count is that of the declaration, not of the call: airy(x) is rewritten to airy(0,x) to fit
// its declared 2.
D external(int nargs, const char* oneArgument = nullptr) { return {D::External, oneArgument, nargs}; }

// In the order of the codes. Built on first use, so that it is there for
// any caller, static initialisers included.
const std::vector<PredefinedFunction>& table() {
	// Codes count from 0, so acos is 0 and acosh 1; a row inserted in the middle shifts the code
	// of every row after it.
	static const std::vector<PredefinedFunction> functions = {
	    {"acos", 1, 1, R::Acos, "acos", native},
	    {"acosh", 1, 1, R::Acosh, "acosh", rewrite("log($+sqrt($^2-1))")},
	    {"acot", 1, 1, R::Acot, "acot", rewrite("atan(1/$)")},
	    {"acoth", 1, 1, R::Acoth, "acoth", rewrite("(log(($+1)/($-1))/2)")},
	    {"acsc", 1, 1, R::Acsc, "acsc", rewrite("asin(1/$)")},
	    {"acsch", 1, 1, R::Acsch, "acsch", rewrite("log(1/$+sqrt(1/$^2+1))")},
	    {"asec", 1, 1, R::Asec, "asec", rewrite("acos(1/$)")},
	    {"asech", 1, 1, R::Asech, "asech", rewrite("log(1/$+sqrt(1/$^2-1))")},
	    {"asin", 1, 1, R::Asin, "asin", native},
	    {"asinh", 1, 1, R::Asinh, "asinh", rewrite("log($+sqrt($^2+1))")},
	    {"atan", 1, 1, R::Atan, "atan", native},
	    {"atanh", 1, 1, R::Atanh, "atanh", rewrite("(log((1+$)/(1-$))/2)")},
	    {"cos", 1, 1, R::Cos, "cos", native},
	    {"cosh", 1, 1, R::Cosh, "cosh", rewrite("((exp($)+exp(-$))/2)")},
	    {"cosint", 1, 1, R::Cosint, "cosint", missing},
	    {"cot", 1, 1, R::Cot, "cot", rewrite("(1/tan($))")},
	    {"coth", 1, 1, R::Coth, "coth", rewrite("(1+2/(exp(2*$)-1))")},
	    {"csc", 1, 1, R::Csc, "csc", rewrite("(1/sin($))")},
	    {"csch", 1, 1, R::Csch, "csch", rewrite("(2/(exp($)-exp(-$)))")},
	    {"erf", 1, 1, R::Erf, "erf", native},
	    {"exp", 1, 1, R::Exp, "exp", native},
	    {"gamma", 1, 1, R::Gamma, "gamma", external(1)},
	    {"heaviside", 1, 1, R::Heaviside, "heaviside", rewrite("((1+sign($))/2)")},
	    {"lambertw", 1, 1, R::Lambertw, "lambertw", missing},
	    {"log", 1, 1, R::Log, "log", native},
	    {"log10", 1, 1, R::Log10, "log10", native},
	    {"sec", 1, 1, R::Sec, "sec", rewrite("(1/cos($))")},
	    {"sech", 1, 1, R::Sech, "sech", rewrite("(2/(exp($)+exp(-$)))")},
	    {"sin", 1, 1, R::Sin, "sin", native},
	    {"sinh", 1, 1, R::Sinh, "sinh", rewrite("((exp($)-exp(-$))/2)")},
	    {"sinint", 1, 1, R::Sinint, "sinint", missing},
	    {"sqrt", 1, 1, R::Sqrt, "sqrt", native},
	    {"tan", 1, 1, R::Tan, "tan", native},
	    {"tanh", 1, 1, R::Tanh, "tanh", rewrite("(1-2/(exp(2*$)+1))")},
	    {"airy", 1, 2, R::Airy, "airy", external(2, "airy(0,$)")},
	    {"dirac", 1, 2, R::Dirac, "dirac", missing},
	    {"erfc", 1, 1, R::Erfc, "erfc", rewrite("(1-erf($))")},
	    {"hypergeom", 3, 3, R::Hypergeom, "hypergeom", missing},
	    {"psi", 1, 2, R::Psi, "psi", external(2, "psi(0,$)")},
	    {"zeta", 1, 2, R::Zeta, "zeta", missing},
	    {"beta", 2, 2, R::Beta, "beta", external(2)},
	    {"betaln", 2, 2, R::Betaln, "betaln", external(2)},
	    {"gammaln", 1, 1, R::Gammaln, "gammaln", external(1)},
	};
	return functions;
}

std::string arguments(int n) { return std::to_string(n) + (n == 1 ? " argument" : " arguments"); }

}  // namespace

const std::vector<PredefinedFunction>& predefinedFunctions() { return table(); }

// The index is filled on the first call and reused. Names match exactly, case included: "Log"
// finds nothing.
const PredefinedFunction* predefinedFunction(const std::string& name) {
	static const std::unordered_map<std::string, const PredefinedFunction*> byName = [] {
		std::unordered_map<std::string, const PredefinedFunction*> index;
		for (const PredefinedFunction& f : table()) index.emplace(f.name, &f);
		return index;
	}();
	auto found = byName.find(name);
	return found == byName.end() ? nullptr : found->second;
}

std::string argumentCountError(const PredefinedFunction& f, int given) {
	// The "or" form names only the two bounds, which covers the whole range while they differ by
	// one, as 1 and 2 do. For beta both bounds are 2, giving "2 arguments".
	const std::string takes = f.minArgs == f.maxArgs ? arguments(f.minArgs)
	                                                 : std::to_string(f.minArgs) + " or " + arguments(f.maxArgs);
	return "function " + std::string(f.name) + " takes " + takes + ", " + std::to_string(given) + " given";
}
