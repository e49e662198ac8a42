/*
 * Sorts a model's symbols into the roles they take in the Dynare export, then tests each name
 * against the words and workspace names that role forbids. The role lists are an argument of the
 * check, so a caller can extend them with names of its own before passing them on. Both lookups
 * are binary searches over the tables of dynareWords and rely on those being sorted in strcmp
 * order.
 */
#include "dynareNames.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "CModelDescription.h"
#include "dynareWords.h"

namespace {

// The roles in which Dynare rejects `name` as a word of its language.
unsigned rejectedRoles(const std::string& name) {
	// The search is made in lower case, so Var and VAR both find an entry var.
	std::string lower = name;
	for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
	const dynareWords::Word* end = dynareWords::words + dynareWords::wordCount;
	const dynareWords::Word* found = std::lower_bound(
	    dynareWords::words, end, lower.c_str(),
	    [](const dynareWords::Word& w, const char* word) { return std::strcmp(w.word, word) < 0; });
	// lower_bound stops at the first word not less than the name, which may be a different word,
	// hence the comparison before its roles are used.
	return found != end && lower == found->word ? found->roles : 0;
}

// Unlike the language words, these are compared with their case, since MATLAB tells names apart by
// case.
bool isWorkspaceName(const std::string& name) {
	const char* const* end = dynareWords::workspaceNames + dynareWords::workspaceNameCount;
	return std::binary_search(dynareWords::workspaceNames, end, name.c_str(),
	                          [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
}

}  // namespace

DynareNames exportedNames(const ModelDescription& model) {
	DynareNames names;
	for (const DescribedVariable& v : model.variables)
		if (v.role != VariableRole::ObjectiveMultiplier) names.variables.push_back(v.name);
	for (const DescribedShock& s : model.shocks) names.shocks.push_back(s.name);
	for (const DescribedParameter& p : model.parameters) {
		// Calibrated is tested first, so such a parameter is listed only as a variable, whatever
		// its followsCalibration says.
		if (p.kind == ParameterKind::Calibrated)
			names.variables.push_back(p.name);
		else
			(p.followsCalibration ? names.locals : names.parameters).push_back(p.name);
	}
	return names;
}

void checkDynareNames(const ModelDescription& model, const DynareNames& names,
                      const std::function<void(SourcePosition at, const std::string& what)>& problem) {
	struct Rejected {
		SourcePosition at;
		std::string what;
	};
	std::vector<Rejected> rejected;
	auto check = [&](const std::vector<std::string>& list, dynareWords::Role role) {
		for (const std::string& name : list) {
			std::string what;
			// The roles are a bit mask: a word reserved only in another role passes here.
			if (rejectedRoles(name) & role)
				what = "the name " + name + " is a word of Dynare's language; rename it";
			else if (role == dynareWords::parameter && isWorkspaceName(name))
				what = "the name " + name + " cannot be a parameter: Dynare makes every parameter a MATLAB variable "
				       "of its name, and " + name + " is taken there; rename it";
			if (!what.empty()) rejected.push_back({model.firstWritten(name), what});
		}
	};
	check(names.variables, dynareWords::variable);
	check(names.shocks, dynareWords::shock);
	check(names.parameters, dynareWords::parameter);
	check(names.locals, dynareWords::local);
	// The lists are checked role by role, so the findings need sorting by position; names at the
	// same position keep the order variables, shocks, parameters, locals.
	std::stable_sort(rejected.begin(), rejected.end(),
	                 [](const Rejected& a, const Rejected& b) { return precedes(a.at, b.at); });
	for (const Rejected& r : rejected) problem(r.at, r.what);
}
