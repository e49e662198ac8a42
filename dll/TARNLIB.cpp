// The exported entry points of libtarn.

#include "tarn.h"

#include <string>

#include "TARN.h"

namespace {
std::string error;
std::string warning;
}  // namespace

extern "C" int parseFile(char* name, char* output) {
	(void)output;
	int loc_status = 0;
	std::string errorText;
	std::string warningText;
	{
		TARN parser;
		try {
			// Each step runs only on a clean result of the one before; until
			// the last step is reached the status stays 0.
			const int model = parser.parseFile(name);
			if (model >= 0 && !parser.isError()) {
				// The Lagrangian of `model` comes next.
			}
		} catch (...) {
			// Dropped: the stages' own wrappers have recorded what they know.
		}
		errorText = parser.getError();
		warningText = parser.getWarning();
	}  // the last model object frees the pools, the handles and the codes
	error = errorText;
	warning = warningText;
	return loc_status == 1 && error.empty() ? 1 : 0;
}

extern "C" const char* getError(void) { return error.c_str(); }

extern "C" const char* getWarning(void) { return warning.c_str(); }
