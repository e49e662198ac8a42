#ifndef TARN_PREDEFINEDFUNCTIONS_H
#define TARN_PREDEFINEDFUNCTIONS_H

// The predefined functions of the modelling language, in one table: the name
// a model writes, how many arguments it takes, the rule of its derivative,
// and how the generated MATLAB code and the Dynare export spell it. The
// parser's check of a call, the derivative engine and both printers read it.
// A function's position in the table is its code.

#include <string>
#include <vector>

// The chain rule of each function, which the derivative engine builds.
enum class DerivativeRule {
	Acos, Acosh, Acot, Acoth, Acsc, Acsch, Asec, Asech, Asin, Asinh, Atan, Atanh,
	Cos, Cosh, Cosint, Cot, Coth, Csc, Csch, Erf, Exp, Gamma, Heaviside, Lambertw,
	Log, Log10, Sec, Sech, Sin, Sinh, Sinint, Sqrt, Tan, Tanh, Airy, Dirac, Erfc,
	Hypergeom, Psi, Zeta, Beta, Betaln, Gammaln
};

// How a function reaches Dynare's model language, which knows fewer
// functions than MATLAB.
struct DynareSpelling {
	enum Kind {
		Native,    // Dynare knows it by the same name
		Rewrite,   // an exact identity over functions Dynare knows
		External,  // declared with external_function: Dynare calls MATLAB's
		Missing    // MATLAB has it only in a toolbox: it cannot be exported
	};
	Kind kind;
	// Rewrite: the replacement, with '$' for the (parenthesised) argument.
	// External: the one-argument form rewritten to the two-argument one
	// (psi(x) is psi(0,x)), so that one declaration serves both; null when
	// the function has one form.
	const char* text;
	int nargs;  // External: the argument count of its declaration
};

struct PredefinedFunction {
	const char* name;
	int minArgs;
	int maxArgs;
	DerivativeRule rule;
	const char* matlab;  // the function the generated MATLAB code calls
	DynareSpelling dynare;

	bool takes(int arguments) const { return arguments >= minArgs && arguments <= maxArgs; }
};

// Every predefined function, in the order of the codes.
const std::vector<PredefinedFunction>& predefinedFunctions();

// The function of that name; null for any other name.
const PredefinedFunction* predefinedFunction(const std::string& name);

// "function log takes 1 argument, 2 given", "function psi takes 1 or 2
// arguments, 3 given".
std::string argumentCountError(const PredefinedFunction& f, int given);

#endif
