#ifndef TARN_CMODELDESCRIPTION_H
#define TARN_CMODELDESCRIPTION_H

// What a host needs to know about a compiled model and cannot read from the
// generated files: what every equation row, variable and shock is, and where
// the model text declares it. TARN::describeModel fills it in.
//
// Every name is unprefixed: a name local to a class with postfixes carries
// its postfix ("c_a", "theta_a"), a shared name does not ("r", "beta").
// Tree pointers stay valid while the model object that made them lives.
// Everything here is inline: hosts of the installed headers link only the
// class TARN.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "TARN_Classes.h"
#include "sourcePositions.h"

class Tree;

enum class VariableRole {
	Control,
	Objective,            // the class's objective variable (a control too)
	ObjectiveMultiplier,  // the multiplier of the objective equation
	Multiplier,           // a constraint's multiplier
	Other
};

enum class EquationKind { Constraint, Objective, Definition, Foc };

// The texts the model file uses.
inline const char* roleName(VariableRole role) {
	switch (role) {
		case VariableRole::Control: return "control";
		case VariableRole::Objective: return "objective";
		case VariableRole::ObjectiveMultiplier: return "objective_multiplier";
		case VariableRole::Multiplier: return "multiplier";
		case VariableRole::Other: break;
	}
	return "other";
}

inline const char* kindName(EquationKind kind) {
	switch (kind) {
		case EquationKind::Constraint: return "constraint";
		case EquationKind::Objective: return "objective";
		case EquationKind::Definition: return "definition";
		case EquationKind::Foc: break;
	}
	return "foc";
}

struct DescribedVariable {
	std::string name;
	VariableRole role = VariableRole::Other;
	// The declaring class and postfix for every role but Other; for Other the
	// class and postfix when the name is local to a class with postfixes,
	// else empty.
	std::string className;
	std::string postfix;
	// The time indices of the variable list, ascending, infinity last.
	std::vector<int_or_inf> indices;
};

// One row of data_EQ in the _FOC and _JAC files.
struct DescribedEquation {
	std::string label;  // unique: "<class>[ <postfix>]: <kind text>"
	std::string className;
	std::string postfix;  // of the class instance, empty without postfixes
	EquationKind kind = EquationKind::Definition;
	std::string control;     // Foc: the control it is the condition of
	std::string multiplier;  // Constraint: its multiplier; Objective: the objective multiplier
	std::string scale;       // Foc: the objective multiplier of the class instance, if any
	int line = 0;            // the equation's line; Foc: the line declaring the control (0: unknown)
	Tree* item = nullptr;    // the printed tree: the equation or the condition
	Tree* locals = nullptr;  // the class's locals block, whose names take the postfix
};

struct DescribedObjectiveMultiplier {
	std::string name;
	std::string objective;  // the objective variable
	std::string className;
	std::string postfix;
	// Index into the equations (from 0) of the objective variable's
	// condition, which ties the multiplier across periods; -1 when the
	// objective variable has no condition.
	int row = -1;
};

struct DescribedShock {
	std::string name;
	std::string distribution;  // as written, e.g. "normal"
	// The distribution's arguments as MATLAB expressions over the vector
	// data_params ("0", "data_params(5)"); "NaN" for an argument that
	// depends on more than numbers and parameters.
	std::vector<std::string> args;
	std::vector<Tree*> argTrees;  // the arguments as parsed
	std::string className;        // the first class that declares it
	std::string postfix;          // for a shock local to a class with postfixes
	int line = 0;
	// Its place in the order of the model's declarations (classes, their
	// shocks blocks, the instances of a local shock), from 0.
	int declared = 0;
};

// What the parameters block makes of a parameter.
enum class ParameterKind {
	Value,       // an expression of numbers
	Derived,     // an expression that reads other parameters
	Calibrated,  // chosen so that the steady state meets its target
	Input        // no value: the caller gives it
};

inline const char* parameterKindName(ParameterKind kind) {
	switch (kind) {
		case ParameterKind::Value: return "value";
		case ParameterKind::Derived: return "derived";
		case ParameterKind::Calibrated: return "calibrated";
		case ParameterKind::Input: break;
	}
	return "input";
}

struct DescribedParameter {
	std::string name;
	ParameterKind kind = ParameterKind::Input;
	// The value, the definition or the starting value as parsed; null for
	// none.
	Tree* expression = nullptr;
	// MATLAB text of the number: the value, or the starting value of a
	// calibrated parameter; "NaN" for none.
	std::string value = "NaN";
	bool used = false;       // in the model's parameter list
	int line = 0;            // 0 for an input
	std::string definition;  // the right-hand side as written
	// Derived: the parameters the definition reads, and whether it reads a
	// calibrated one, directly or through other derived ones.
	std::vector<std::string> reads;
	bool followsCalibration = false;
};

struct DescribedCalibration {
	std::string parameter;
	std::string target;        // as written, "n[inf] = 1/3"
	Tree* equation = nullptr;  // EQ over lhs - rhs, as the classes' equations
	int line = 0;
};

struct DescribedCorrelation {
	std::string first;
	std::string second;
	double value = 0;
	int line = 0;
};

struct DescribedInitial {
	std::string name;   // a variable, or the ratio of an objective multiplier
	std::string value;  // MATLAB text of the number
	Tree* expression = nullptr;
	int line = 0;
};

struct ModelDescription {
	std::vector<std::string> params;                // the parameter list's order
	std::vector<DescribedVariable> variables;       // distinct names, in the variable list's order
	std::vector<DescribedEquation> equations;       // data_EQ's rows, in order
	std::vector<DescribedObjectiveMultiplier> objectiveMultipliers;  // one per class instance
	std::vector<DescribedShock> shocks;             // the shock list's order
	bool laggedExpectations = false;                // the model text holds E[k](...) with k < 0
	// The periods, relative to t, of the shocks in the equations, ascending,
	// 0 among them: a term that the conditions move by k periods holds the
	// shocks of t+k.
	std::vector<int> shockPeriods;
	// The parameters and initial blocks: every parameter of `params` in
	// its order, then the block's own; the derived ones as indices into
	// `parameters`, each after those it reads; the calibration targets, the
	// correlations of shocks and the starting values, in the blocks' order.
	std::vector<DescribedParameter> parameters;
	std::vector<size_t> derivedOrder;
	std::vector<DescribedCalibration> calibration;
	std::vector<DescribedCorrelation> correlations;
	std::vector<DescribedInitial> initial;
	// Where the model text first writes each variable, parameter and shock,
	// by the name the generated files give it (a local name once per
	// postfix): in a class, where it is declared or used, or in the
	// parameters block.
	std::unordered_map<std::string, SourcePosition> written;

	// Keeps the earlier of `at` and the place known for `name`.
	void noteWritten(const std::string& name, SourcePosition at) {
		auto known = written.emplace(name, at);
		if (!known.second && precedes(at, known.first->second)) known.first->second = at;
	}

	// Line 0 for a name the model text does not write.
	SourcePosition firstWritten(const std::string& name) const {
		auto found = written.find(name);
		return found == written.end() ? SourcePosition() : found->second;
	}

	// Index of the parameter `name` in `parameters`, or -1.
	int findParameter(const std::string& name) const {
		for (size_t i = 0; i < parameters.size(); ++i)
			if (parameters[i].name == name) return static_cast<int>(i);
		return -1;
	}

	// Index of the variable `name`, or -1.
	int findVariable(const std::string& name) const {
		for (size_t i = 0; i < variables.size(); ++i)
			if (variables[i].name == name) return static_cast<int>(i);
		return -1;
	}
};

#endif
