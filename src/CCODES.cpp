/*
 * Numbers symbols by their position in data and turns the numbers back into symbols. genCode
 * registers a symbol unless getCode finds it; getCode takes the candidates for the name from
 * byName and lets matches decide. data and byName must change together, since byName holds
 * positions in data.
 */
#include "CCODES.h"

#include "utils.h"

// Only a variable's time index counts, so a parameter or shock keeps one code whatever its index.
static bool matches(const ARG& a, const TYPES& e) {
	if (a.isParam) return e.type == PAR && utils::match(a.id, e.name.c_str());
	if (a.isShock) return e.type == SHK && utils::match(a.id, e.name.c_str());
	if (a.isVar) return e.type == VAR && a.index == e.index && utils::match(a.id, e.name.c_str());
	return false;
}

int CCODES::getCode(ARG& a) {
	auto named = byName.find(a.id);
	if (named == byName.end()) return -1;
	for (int code : named->second)
		if (matches(a, data[static_cast<size_t>(code)])) return code;
	return -1;
}

void CCODES::genCode(ARG& a) {
	int code = getCode(a);
	if (code >= 0) {
		a.code = code;
		return;
	}
	TYPES entry;
	entry.name = a.id;
	if (a.isParam) {
		entry.type = PAR;
	} else if (a.isShock) {
		entry.type = SHK;
	} else {
		entry.type = VAR;
		entry.index = a.index;
	}
	data.push_back(entry);
	a.code = static_cast<int>(data.size()) - 1;
	byName[entry.name].push_back(a.code);
}

void CCODES::genARG(int code, ARG& a) {
	const TYPES& e = data.at(static_cast<size_t>(code));
	a.isParam = e.type == PAR;
	a.isVar = e.type == VAR;
	a.isShock = e.type == SHK;
	a.id = e.name.c_str();
	a.index = e.index;
	a.code = code;
}

void CCODES::getIndices(std::string& name, std::vector<int_or_inf>& out) {
	out.clear();
	auto named = byName.find(name);
	if (named == byName.end()) return;
	for (int code : named->second) out.push_back(data[static_cast<size_t>(code)].index);
}

// With x at index 0 as code 4 and x at index 1 as code 7, MIT_ONE(4, 1) gives 7.
int CCODES::MIT_ONE(int code, int shift) {
	ARG a;
	genARG(code, a);
	a.index = a.index + shift;
	return getCode(a);
}

void CCODES::MIT(int code, std::vector<std::vector<int>>& shifts, std::vector<std::vector<int>>& out) {
	// Working on a copy leaves out untouched when a shift throws, and lets out be shifts itself.
	std::vector<std::vector<int>> moved = shifts;
	for (std::vector<int>& row : moved)
		for (int& offset : row) {
			offset = MIT_ONE(code, offset);
			if (offset < 0) throw TARNException("shifted symbol has no code (loc>-1)", "CCODES::MIT");
		}
	out = moved;
}

int CCODES::nCodes() { return static_cast<int>(data.size()); }

void CCODES::clear() {
	data.clear();
	byName.clear();
}
