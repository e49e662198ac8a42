#ifndef TARN_CCODES_H
#define TARN_CCODES_H

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "CARG.h"

// Process-wide numbering of symbols at time indices. Codes are positions in
// the table, given in order of first registration and never reused until
// clear(). A deque keeps the entries' names at fixed addresses, because
// genARG hands out pointers to them. The codes of each name are indexed, so
// that a lookup costs the number of entries of that name, not of the table.
class CCODES {
	std::deque<TYPES> data;
	std::unordered_map<std::string, std::vector<int>> byName;

public:
	CCODES() = default;
	CCODES(const CCODES&) = delete;
	CCODES& operator=(const CCODES&) = delete;

	void genCode(ARG& a);
	int getCode(ARG& a);
	void genARG(int code, ARG& a);
	void getIndices(std::string& name, std::vector<int_or_inf>& out);
	// Code of the symbol of `code` moved in time by `shift`; -1 when that
	// time index was never registered.
	int MIT_ONE(int code, int shift);
	// Replaces every offset of `shifts` by MIT_ONE(code, offset). Throws
	// TARNException when a shifted symbol has no code.
	void MIT(int code, std::vector<std::vector<int>>& shifts, std::vector<std::vector<int>>& out);
	int nCodes();
	void clear();
};

#endif
