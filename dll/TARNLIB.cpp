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
			// Until the last step of the pipeline is reached the status
			// stays 0.
			int handle = parser.parseFile(name);
			if (handle >= 0 && !parser.isError()) {
				// The later steps continue from the model tree here.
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
