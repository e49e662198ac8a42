/*
 * Computes the number an expression tree stands for, so that a recorded derivative can be checked
 * against a finite difference of its source. eval descends the tree recursively, looks names up in
 * the map of values and carries the sum of the MIT shifts met on the way down. centralDifference
 * calls it twice with one value nudged. A missing name, an unknown node or an unsupported function
 * throws, so a test can't pass on a made-up number.
 */
#ifndef TARN_TEST_TREE_EVAL_H
#define TARN_TEST_TREE_EVAL_H

// A numeric evaluator over expression and derivative trees: the independent
// oracle for the differentiation tests. Values are looked up by name:
// parameters and shocks as "b", variables with their time index as "x[0]",
// "x[-1]" or "x[inf]". An expectation evaluates to its expression (the
// values are deterministic here); MIT shifts every time index below it.

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "CTree.h"
#include "TARNTokenTypes.hpp"
#include "utils.h"

namespace te {

using T = TARNTokenTypes;
using Values = std::map<std::string, double>;

// Builds the key that both the lookup and the test's map must share: name x with index -1 gives
// "x[-1]", and an infinite index gives "x[inf]".
inline std::string varKey(const std::string& name, int_or_inf index) {
	return name + "[" + (index.isInt() ? std::to_string(index.getInt()) : std::string("inf")) + "]";
}

// The predefined functions that the standard library or a short formula gives.
inline const std::map<std::string, std::function<double(double)>>& functions() {
	// Built once, on first use. The inverse reciprocal functions fix a branch: acot(-1) is
	// atan(-1), about -0.785, not 2.356.
	static const std::map<std::string, std::function<double(double)>> table = {
	    {"acos", [](double x) { return std::acos(x); }},
	    {"acosh", [](double x) { return std::acosh(x); }},
	    {"acot", [](double x) { return std::atan(1 / x); }},
	    {"acoth", [](double x) { return std::atanh(1 / x); }},
	    {"acsc", [](double x) { return std::asin(1 / x); }},
	    {"acsch", [](double x) { return std::asinh(1 / x); }},
	    {"asec", [](double x) { return std::acos(1 / x); }},
	    {"asech", [](double x) { return std::acosh(1 / x); }},
	    {"asin", [](double x) { return std::asin(x); }},
	    {"asinh", [](double x) { return std::asinh(x); }},
	    {"atan", [](double x) { return std::atan(x); }},
	    {"atanh", [](double x) { return std::atanh(x); }},
	    {"cos", [](double x) { return std::cos(x); }},
	    {"cosh", [](double x) { return std::cosh(x); }},
	    {"cot", [](double x) { return 1 / std::tan(x); }},
	    {"coth", [](double x) { return 1 / std::tanh(x); }},
	    {"csc", [](double x) { return 1 / std::sin(x); }},
	    {"csch", [](double x) { return 1 / std::sinh(x); }},
	    {"erf", [](double x) { return std::erf(x); }},
	    {"erfc", [](double x) { return std::erfc(x); }},
	    {"exp", [](double x) { return std::exp(x); }},
	    {"log", [](double x) { return std::log(x); }},
	    {"log10", [](double x) { return std::log10(x); }},
	    {"sec", [](double x) { return 1 / std::cos(x); }},
	    {"sech", [](double x) { return 1 / std::cosh(x); }},
	    {"sin", [](double x) { return std::sin(x); }},
	    {"sinh", [](double x) { return std::sinh(x); }},
	    {"sqrt", [](double x) { return std::sqrt(x); }},
	    {"tan", [](double x) { return std::tan(x); }},
	    {"tanh", [](double x) { return std::tanh(x); }},
	};
	return table;
}

// An absent tree counts as 0, so a derivative that was never recorded compares as zero.
inline double eval(const Tree* t, const Values& values, int shift = 0) {
	if (!t) return 0;
	auto at = [&](const std::string& key) {
		auto v = values.find(key);
		if (v == values.end()) throw std::invalid_argument("evaluator: no value for " + key);
		return v->second;
	};
	// The operands are lambdas so that a child is visited only in the cases that ask for it;
	// leaves such as NUMBER have none to follow.
	auto a = [&] { return eval(t->down, values, shift); };
	auto b = [&] { return eval(t->down->right, values, shift); };
	switch (t->ttype) {
	case T::NUMBER: return std::strtod(t->text, nullptr);
	case T::MATH_CONST: return std::acos(-1.0);  // pi
	case T::ONEAST:
	case T::HERE: return 1;
	case T::ZEROAST: return 0;
	case T::ROOT: return a();
	case T::PARAM_CALL:
	case T::SHOCK: return at(t->down->text);
	case T::VAR_CALL: {
		const Tree* index = t->down->right->down;
		int_or_inf i = index ? utils::atof(index->text) : int_or_inf(0);
		// A variable without an index is at period 0 before the shift. Below a MIT of 1, x[-1] is
		// therefore looked up as "x[0]".
		return at(varKey(t->down->text, i + shift));
	}
	case T::PLUS:
	case T::MPLUS: return a() + b();
	case T::MINUS: return a() - b();
	case T::MULT: return a() * b();
	case T::DIV: return a() / b();
	case T::POWER: return std::pow(a(), b());
	case T::SIGN_MINUS: return -a();
	case T::EXP_CALL: return b();
	// Shifts add up when nested: a MIT of 2 around a MIT of 1 moves x[0] to "x[3]".
	case T::MIT: return eval(t->down->right, values, shift + std::atoi(t->down->text));
	case T::FUNC_CALL: {
		auto f = functions().find(t->down->text);
		Tree* args = t->down->right;
		// Only calls with exactly one argument are evaluated, since the table holds functions of
		// one number.
		if (f == functions().end() || args->nChild() != 1) {
			throw std::invalid_argument(std::string("evaluator: cannot evaluate ") + t->down->text);
		}
		return f->second(eval(args->down, values, shift));
	}
	default: throw std::invalid_argument(std::string("evaluator: unknown node ") + t->text);
	}
}

// Central finite difference of f with respect to the value named `key`.
inline double centralDifference(const Tree* f, Values values, const std::string& key) {
	// Throws if the key is absent. The map is a copy, so the nudges below don't reach the caller's
	// values.
	const double x = values.at(key);
	// The step grows with large values and has a floor for small ones: 1e-5 at x = 0.5, 2e-3 at x
	// = 200.
	const double h = 1e-5 * std::fmax(1.0, std::fabs(x));
	values[key] = x + h;
	const double up = eval(f, values);
	values[key] = x - h;
	const double down = eval(f, values);
	// For x^2 at 3 the two sides differ by 12h, and dividing by 2h gives 6.
	return (up - down) / (2 * h);
}

}  // namespace te

#endif
