#ifndef TARN_DYNAREFUNCTIONS_H
#define TARN_DYNAREFUNCTIONS_H

// How each predefined function of the language reaches Dynare's model
// language, which knows fewer functions than MATLAB.

#include <string>

struct DynareFunction {
	enum Kind {
		NATIVE,    // Dynare knows it by the same name
		REWRITE,   // an exact identity over functions Dynare knows
		EXTERNAL,  // declared with external_function: Dynare calls MATLAB's
		MISSING    // MATLAB has it only in a toolbox: it cannot be exported
	};
	Kind kind;
	// REWRITE: the replacement, with '$' for the (parenthesised) argument.
	// EXTERNAL: the one-argument form rewritten to the two-argument one
	// (psi(x) is psi(0,x)), so that one declaration serves both; null when
	// the function has one form.
	const char* text;
	int nargs;  // EXTERNAL: the argument count of its declaration
};

// The entry of a predefined function; null for any other name.
const DynareFunction* dynareFunction(const std::string& name);

#endif
