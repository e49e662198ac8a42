#ifndef TARN_MATLABTEXT_H
#define TARN_MATLABTEXT_H

// Text pieces that several generated MATLAB files share.

#include <ostream>
#include <string>
#include <vector>

class CParseInfo;

// Lines "<prefix><name> = <vector>(<i>);", numbered from 1, then a blank line.
void writeAssignments(std::ostream& f, const char* prefix, const std::vector<std::string>& names,
                      const char* vector);

// "<matrix> = [...", one line "row<TAB>column<TAB>value;" per triplet
// (rows and columns from 0, written from 1), then "];".
void writeTriplets(std::ostream& f, const char* matrix, const std::vector<std::string>& values,
                   const std::vector<int>& rows, const std::vector<int>& cols);

// The shortest decimal text that reads back as the same double.
std::string numberText(double value);

// The model's symbol lists as the generated files assign them, each sorted
// by byte value: parameters and shocks with postfixes, variables with
// postfixes and time-index suffixes.
struct MatlabSymbols {
	std::vector<std::string> params;
	std::vector<std::string> vars;
	std::vector<std::string> shocks;
	explicit MatlabSymbols(CParseInfo& info);
};

#endif
