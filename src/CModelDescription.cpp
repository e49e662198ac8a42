/*
 * Maps roles and equation kinds to fixed texts and finds a variable's position by a linear search
 * on its name.
 */
#include "CModelDescription.h"

const char* roleName(VariableRole role) {
	switch (role) {
		case VariableRole::Control: return "control";
		case VariableRole::Objective: return "objective";
		case VariableRole::ObjectiveMultiplier: return "objective_multiplier";
		case VariableRole::Multiplier: return "multiplier";
		case VariableRole::Other: break;
	}
	// Reached by Other and by a value outside the enumeration, so the result is never null.
	return "other";
}

const char* kindName(EquationKind kind) {
	switch (kind) {
		case EquationKind::Constraint: return "constraint";
		case EquationKind::Objective: return "objective";
		case EquationKind::Definition: return "definition";
		case EquationKind::Foc: break;
	}
	return "foc";
}

int ModelDescription::findVariable(const std::string& name) const {
	for (size_t i = 0; i < variables.size(); ++i)
		if (variables[i].name == name) return static_cast<int>(i);
	return -1;
}
