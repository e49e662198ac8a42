// The model-check stage: where findings go and how they read.

#include "modelChecks.h"

#include <algorithm>

#include "TARN.h"

Tree* ModelChecks::tree(int handle) const {
	return model.isHandle(handle) ? TARN::t_alloc[static_cast<size_t>(handle)] : nullptr;
}

void ModelChecks::find(SourcePosition at, const std::string& message, bool hint) {
	findings.push_back({at, message, hint});
}

void ModelChecks::find(const Tree* at, const std::string& message, bool hint) {
	find(model.sourcePositions.of(at), message, hint);
}

bool ModelChecks::before(const Tree* a, const Tree* b) const {
	return precedes(model.sourcePositions.of(a), model.sourcePositions.of(b));
}

std::string ModelChecks::joined(const std::set<std::string>& names) {
	std::string out;
	for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
	return out;
}

// "file:line:column: kind: message" where the position is known, else
// "file: kind: message", as the parser's diagnostics read.
void ModelChecks::report(bool strict) {
	std::stable_sort(findings.begin(), findings.end(),
	                 [](const Finding& a, const Finding& b) { return precedes(a.at, b.at); });
	const std::string& file = model.sourcePositions.file;
	for (const Finding& f : findings) {
		const bool error = strict && !f.hint;
		std::string line;
		if (f.at.line > 0)
			line = (file.empty() ? "line " : file + ":") + std::to_string(f.at.line) + ":" + std::to_string(f.at.column) +
			       ": ";
		else if (!file.empty())
			line = file + ": ";
		line += (error ? "error: " : "warning: ") + f.message;
		if (error)
			model.reportError(line);
		else
			model.reportWarning(line);
	}
	findings.clear();
}
