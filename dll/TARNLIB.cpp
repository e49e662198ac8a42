// The exported entry points of libtarn.

#include "tarn.h"

#include <string>

#include "TARN.h"
#include "largeStack.h"

namespace {
std::string error;
std::string warning;

// The generated functions are named after the base name of `output`; its
// directory part, if any, goes before the file names only.
void splitOutput(const char* output, std::string& directory, std::string& base) {
	std::string path = output ? output : "";
	size_t slash = path.find_last_of("/\\");
	directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
	base = slash == std::string::npos ? path : path.substr(slash + 1);
}

// The pipeline over one model object. Each step up to the Jacobian pass ends
// the run when it leaves an error; after it the writers run. True when the
// end was reached. `options` are tarn_compile's (0 for parseFile).
bool compile(TARN& parser, const char* name, const char* output, unsigned options) {
	int handle = parser.parseFile(name);
	if (handle < 0 || parser.isError()) return false;
	int lagrangian = parser.createLagr(handle);
	if (parser.isError()) return false;
	int conditions = parser.createFOC(lagrangian);
	if (parser.isError()) return false;
	parser.jacobian(conditions);
	if (parser.isError()) return false;
	if (options & TARN_CHECK_ONLY) return true;
	std::string directory, base;
	splitOutput(output, directory, base);
	parser.wrapFOCToMatlab(conditions, directory, base);
	parser.wrapJacobianToMatlab(conditions, directory, base);
	if (options & (TARN_MODEL_FILE | TARN_DYNARE)) {
		ModelDescription model;
		if (!parser.describeModel(handle, conditions, model)) return true;
		if (options & TARN_MODEL_FILE) parser.wrapModelToMatlab(model, name, directory, base);
		if (options & TARN_DYNARE) parser.wrapDynare(model, name, directory, base);
	}
	return true;
}

// Runs the pipeline on a large stack and keeps its texts for getError and
// getWarning.
int run(const char* name, const char* output, unsigned options) {
	int loc_status = 0;
	std::string errorText;
	std::string warningText;
	// The host's thread may have little stack; the stages get their own.
	try {
		runOnLargeStack([&] {
			TARN parser;
			try {
				if (compile(parser, name, output, options)) loc_status = 1;
			} catch (...) {
				// Dropped: the stages' own wrappers have recorded what they know.
			}
			errorText = parser.getError();
			warningText = parser.getWarning();
		});  // the last model object frees the pools, the handles and the codes
	} catch (...) {
		// Memory ran out outside the stages; nothing may reach the host.
		loc_status = 0;
	}
	error = errorText;
	warning = warningText;
	return loc_status == 1 && error.empty() ? 1 : 0;
}

}  // namespace

extern "C" int parseFile(char* name, char* output) { return run(name, output, 0); }

extern "C" int tarn_compile(const char* name, const char* output, unsigned options) {
	return run(name, output, options);
}

extern "C" const char* getError(void) { return error.c_str(); }

extern "C" const char* getWarning(void) { return warning.c_str(); }
