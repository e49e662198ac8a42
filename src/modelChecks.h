#ifndef TARN_MODELCHECKS_H
#define TARN_MODELCHECKS_H

#include <cstddef>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "sourcePositions.h"

class TARN;
class Tree;
struct ParsedModel;

// The model checks: modelling mistakes that the stages accept silently, such
// as a shock used with a time index, a typo in a name, a control that the
// objective does not hold, or fewer equations than unknowns. The source
// checks read the parsed model and run before the Lagrangian, which changes
// the tree; they also help when a later stage fails. The system checks read
// the conditions after the Jacobian pass. `report` adds every finding, in
// order of position, to the model object's warnings, or to its errors when
// strict; a hint (a likely typo) stays a warning.
class ModelChecks {
public:
	struct Finding {
		SourcePosition at;
		std::string message;
		bool hint;
	};

	explicit ModelChecks(TARN& model) : model(model) {}

	void checkSource(int modelHandle);
	void checkSystem(int conditionsHandle);
	void report(bool strict);

private:
	TARN& model;
	std::vector<Finding> findings;
	// The first occurrence of every name of the parsed model, for the system
	// checks, which see the names only.
	std::unordered_map<std::string, SourcePosition> firstUse;

	Tree* tree(int handle) const;
	void find(SourcePosition at, const std::string& message, bool hint = false);
	void find(const Tree* at, const std::string& message, bool hint = false);
	bool before(const Tree* a, const Tree* b) const;
	// "a, b, c"
	static std::string joined(const std::set<std::string>& names);

	// Source checks (sourceChecks.cpp).
	struct VariableIndex;
	void noteFirstUses(const ParsedModel& m);
	void checkNames(const ParsedModel& m);
	void checkClasses(const ParsedModel& m);
	void checkMultipliers(const ParsedModel& m, size_t cls, const VariableIndex& index);
	void checkControls(const ParsedModel& m, size_t cls, const VariableIndex& index);
	// System checks (systemChecks.cpp).
	void checkCounts(Tree* conditions);
	void checkNameLengths();
};

#endif
