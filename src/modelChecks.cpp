// The model-check stage: where findings go and how they read.

#include "modelChecks.h"

#include <algorithm>

#include "TARN.h"
#include "dynareNames.h"

Tree* ModelChecks::tree(int handle) const {
	// The test comes before the cast and the indexing; a number that is no handle gives null.
	return model.isHandle(handle) ? TARN::t_alloc[static_cast<size_t>(handle)] : nullptr;
}

void ModelChecks::find(SourcePosition at, const std::string& message, Severity severity) {
	findings.push_back({at, message, severity});
}

void ModelChecks::find(const Tree* at, const std::string& message, Severity severity) {
	// Looks up the node's position at once, so a finding holds no pointer into the tree.
	find(model.sourcePositions.of(at), message, severity);
}

// The leading :: in the body picks the free function, which this member would otherwise hide. Its
// messages become ordinary findings, hence errors when report is strict.
void ModelChecks::checkDynareNames(const ModelDescription& model) {
	::checkDynareNames(model, exportedNames(model),
	                   [this](SourcePosition at, const std::string& what) { find(at, "Dynare export: " + what); });
}

bool ModelChecks::foundErrors() const {
	// Reads the findings not yet reported, so it must be asked before report, which empties the
	// list. Strictness plays no part here.
	return std::any_of(findings.begin(), findings.end(),
	                   [](const Finding& f) { return f.severity == Severity::error; });
}

bool ModelChecks::before(const Tree* a, const Tree* b) const {
	return precedes(model.sourcePositions.of(a), model.sourcePositions.of(b));
}

std::string ModelChecks::joined(const std::set<std::string>& names) {
	std::string out;
	// The set yields its names sorted and without duplicates, so the same names give the same
	// message.
	for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
	return out;
}

std::string ModelChecks::where(SourcePosition at) const {
	const std::string& file = model.sourcePositions.file;
	// A line of 0 stands for an unknown position.
	if (at.line > 0)
		return (file.empty() ? "line " : file + ":") + std::to_string(at.line) + ":" + std::to_string(at.column) + ": ";
	return file.empty() ? "" : file + ": ";
}

// "file:line:column: kind: message" where the position is known, else
// "file: kind: message", as the parser's diagnostics read.
void ModelChecks::report(bool strict) {
	// Stable, so findings at one position keep the order in which they were made.
	std::stable_sort(findings.begin(), findings.end(),
	                 [](const Finding& a, const Finding& b) { return precedes(a.at, b.at); });
	for (const Finding& f : findings) {
		const bool error = f.severity == Severity::error || (strict && f.severity == Severity::finding);
		const std::string line = where(f.at) + (error ? "error: " : "warning: ") + f.message;
		if (error)
			model.reportError(line);
		else
			model.reportWarning(line);
	}
	// A later report then repeats nothing.
	findings.clear();
}
