#ifndef TARN_DESCRIBEPARAMETERS_H
#define TARN_DESCRIBEPARAMETERS_H

// The parameters and initial blocks checked against the compiled model and
// added to its description: what every parameter is (a value, derived,
// calibrated or an input), the order in which the derived ones are computed,
// the calibration targets, the correlations of shocks and the starting
// values. What does not fit the model is an error positioned in the model
// file, reported in the order of the positions.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "CModelDescription.h"
#include "sourcePositions.h"

class TARN;
class Tree;
struct ExtensionBlocks;
struct ParameterEntry;

class ParameterDescriber {
public:
	ParameterDescriber(TARN& model, const ExtensionBlocks& blocks, ModelDescription& out);

	// Fills the fields of the blocks in `out`. False when an error was
	// reported.
	bool describe();

private:
	struct Finding {
		SourcePosition at;
		std::string message;
	};

	TARN& model;
	const ExtensionBlocks& blocks;
	ModelDescription& out;
	std::set<std::string> variables, shocks, ratios;
	std::map<std::string, size_t> entryOf;   // the first entry of each name
	std::map<std::string, size_t> listedAt;  // the index of each name in out.parameters
	std::vector<Finding> errors, warnings;

	void error(SourcePosition at, const std::string& message) { errors.push_back({at, message}); }
	SourcePosition at(const Tree* node) const;

	void checkNames();
	// The parameters an expression reads, in order of first use; errors for
	// what a value or (with `target`) a calibration target may not hold.
	std::vector<std::string> reads(const Tree* e, const ParameterEntry& entry, bool target);
	void listParameters();
	size_t parameterAt(const std::string& name) const { return listedAt.at(name); }
	void orderDerived();
	void checkCalibrated();
	void describeCorrelations();
	void describeInitial();
	void warnUnused();
	std::string matlab(Tree* e);
	void report();
};

// The parameters of a model without the blocks: every one of `params` an
// input.
std::vector<DescribedParameter> inputParameters(const std::vector<std::string>& params);

#endif
