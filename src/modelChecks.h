#ifndef TARN_MODELCHECKS_H
#define TARN_MODELCHECKS_H

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "sourcePositions.h"
#include "structuralAnalysis.h"

class TARN;
class Tree;
struct ModelDescription;
struct ParsedModel;

// The model checks: modelling mistakes that the stages accept silently, such
// as a shock used with a time index, a typo in a name, a control that the
// objective does not hold, or fewer equations than unknowns. The source
// checks read the parsed model and run before the Lagrangian, which changes
// the tree; they also help when a later stage fails, and what they find the
// stages cannot compile (a function that is none of the predefined ones) is
// an error that ends the compile before the stages. The system checks read
// the conditions after the Jacobian pass. `report` adds every finding, in
// order of position, to the model object's warnings, or to its errors when
// strict; a hint (a likely typo) stays a warning, an error stays an error.
// When the parse fails, `explainSyntaxErrors` says beside a syntax error
// what a habit of other modelling languages makes of it.
class ModelChecks {
public:
	enum class Severity { finding, hint, error };
	struct Finding {
		SourcePosition at;
		std::string message;
		Severity severity;
	};

	explicit ModelChecks(TARN& model) : model(model) {}

	// The names the parameters block gives values, derivations or targets:
	// each is written there on purpose, so it is no likely typo (before
	// checkSource).
	void noteGivenParameters(const std::vector<std::string>& names);
	void checkSource(int modelHandle);
	// Whether the source checks found what the stages cannot compile.
	bool foundErrors() const;
	void checkSystem(int modelHandle, int conditionsHandle);
	// The names that Dynare rejects, for a check of the model that is to be
	// exported to Dynare (the export itself refuses them).
	void checkDynareNames(const ModelDescription& model);
	void report(bool strict);
	void explainSyntaxErrors();

private:
	TARN& model;
	std::vector<Finding> findings;
	// The first occurrence of every name of the parsed model, for the system
	// checks, which see the names only.
	std::unordered_map<std::string, SourcePosition> firstUse;
	// How often each name of the compiled model stands in the parsed model,
	// by role; `only` is its one occurrence when that is in an equation or a
	// distribution (not a declaration or a definition's left-hand side).
	struct NameCount {
		std::string written;  // as the model text has it, without postfix
		int occurrences = 0;
		const Tree* only = nullptr;
	};
	struct {
		std::map<std::string, NameCount> variables, parameters, shocks;
	} census;
	std::set<std::string> givenParameters;

	Tree* tree(int handle) const;
	void find(SourcePosition at, const std::string& message, Severity severity = Severity::finding);
	void find(const Tree* at, const std::string& message, Severity severity = Severity::finding);
	// "file:line:column: ", "line L:C: " without a file name, "file: " without
	// a position.
	std::string where(SourcePosition at) const;
	bool before(const Tree* a, const Tree* b) const;
	// "a, b, c"
	static std::string joined(const std::set<std::string>& names);

	// Source checks (sourceChecks.cpp).
	struct VariableIndex;
	void noteFirstUses(const ParsedModel& m);
	void noteNames(const ParsedModel& m);
	void checkNames(const ParsedModel& m);
	void checkClasses(const ParsedModel& m);
	void checkMultipliers(const ParsedModel& m, size_t cls, const VariableIndex& index);
	void checkControls(const ParsedModel& m, size_t cls, const VariableIndex& index);
	// System checks (systemChecks.cpp).
	// A row of the compiled system: an entry of a class's collection, for
	// one postfix of the class.
	struct SystemRow {
		const Tree* item;
		std::string post;
	};
	void checkCounts(int modelHandle, int conditionsHandle);
	structure::Matching matchRows(int modelHandle, int conditionsHandle, const structure::Incidence& system,
	                              const std::vector<SystemRow>& rows, const std::map<std::string, size_t>& columnOf,
	                              std::vector<std::string>& labels, std::vector<bool>& preferred);
	void checkNameLengths();
	// Likely typos (typoChecks.cpp), from the census of the source checks.
	void checkTypos();
};

#endif
