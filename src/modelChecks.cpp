// The model-check stage: where findings go and how they read.

#include "modelChecks.h"

#include <algorithm>

#include "TARN.h"

namespace {

bool known(const SourcePosition& p) { return p.line > 0; }

// Positioned findings in source order, the others after them.
bool earlier(const SourcePosition& a, const SourcePosition& b) {
	if (known(a) != known(b)) return known(a);
	return a.line != b.line ? a.line < b.line : a.column < b.column;
}

}  // namespace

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
	return earlier(model.sourcePositions.of(a), model.sourcePositions.of(b));
}

// "file:line:column: kind: message" where the position is known, else
// "file: kind: message", as the parser's diagnostics read.
void ModelChecks::report(bool strict) {
	std::stable_sort(findings.begin(), findings.end(),
	                 [](const Finding& a, const Finding& b) { return earlier(a.at, b.at); });
	const std::string& file = model.sourcePositions.file;
	for (const Finding& f : findings) {
		const bool error = strict && !f.hint;
		std::string line;
		if (known(f.at))
			line = (file.empty() ? "line " : file + ":") + std::to_string(f.at.line) + ":" + std::to_string(f.at.column) +
			       ": ";
		else if (!file.empty())
			line = file + ": ";
		line += (error ? "error: " : "warning: ") + f.message;
		(error ? model.reportError(line) : model.reportWarning(line));
	}
	findings.clear();
}
