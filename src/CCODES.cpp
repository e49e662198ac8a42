#include "CCODES.h"

#include "utils.h"

static bool matches(const ARG& a, const TYPES& e) {
	if (a.isParam) return e.type == PAR && utils::match(a.id, e.name.c_str());
	if (a.isShock) return e.type == SHK && utils::match(a.id, e.name.c_str());
	if (a.isVar) return e.type == VAR && a.index == e.index && utils::match(a.id, e.name.c_str());
	return false;
}

int CCODES::getCode(ARG& a) {
	for (size_t i = 0; i < data.size(); ++i)
		if (matches(a, data[i])) return static_cast<int>(i);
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
	for (const TYPES& e : data)
		if (e.name == name) out.push_back(e.index);
}

int CCODES::MIT_ONE(int code, int shift) {
	ARG a;
	genARG(code, a);
	a.index = a.index + shift;
	return getCode(a);
}

void CCODES::MIT(int code, std::vector<std::vector<int>>& shifts, std::vector<std::vector<int>>& out) {
	std::vector<std::vector<int>> moved = shifts;
	for (std::vector<int>& row : moved)
		for (int& offset : row) {
			offset = MIT_ONE(code, offset);
			if (offset < 0) throw TARNException("shifted symbol has no code (loc>-1)", "CCODES::MIT");
		}
	out = moved;
}

int CCODES::nCodes() { return static_cast<int>(data.size()); }

void CCODES::clear() { data.clear(); }
