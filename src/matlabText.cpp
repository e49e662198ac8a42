/*
 * Writes pieces of MATLAB source to a stream or string, turning C++ positions from 0 into MATLAB's
 * from 1.
 */
#include "matlabText.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "CParseInfo.h"

void writeAssignments(std::ostream& f, const char* prefix, const std::vector<std::string>& names,
                      const char* vector) {
	for (size_t i = 0; i < names.size(); ++i)
		f << prefix << names[i] << " = " << vector << "(" << i + 1 << ");\n";
	f << "\n";
}

void writeTriplets(std::ostream& f, const char* matrix, const std::vector<std::string>& values,
                   const std::vector<int>& rows, const std::vector<int>& cols) {
	f << matrix << " = [...\n";
	// The values set the number of lines, so rows and cols must be at least as long.
	for (size_t i = 0; i < values.size(); ++i) f << rows[i] + 1 << "\t" << cols[i] + 1 << "\t" << values[i] << ";\n";
	f << "];\n";
}

MatlabSymbols::MatlabSymbols(CParseInfo& info) {
	info.getParamsWithPost(params);
	info.getVarsWithPostAndIndex(vars, false);
	info.getShocksWithPost(shocks);
	// Sorting makes the order independent of the one in which info lists the names.
	std::sort(params.begin(), params.end());
	std::sort(vars.begin(), vars.end());
	std::sort(shocks.begin(), shocks.end());
}

std::string numberText(double value) {
	std::ostringstream text;
	// 17 digits recover every finite double, but fewer often do: 0.1 stops at 15, while 0.1 + 0.2
	// needs all 17.
	for (int digits = 15; digits <= 17; ++digits) {
		text.str("");
		text.precision(digits);
		text << value;
		if (std::strtod(text.str().c_str(), nullptr) == value) break;
	}
	return text.str();
}
