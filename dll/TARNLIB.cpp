// The exported entry points of libtarn.

#include "tarn.h"

#include <mutex>
#include <string>
#include <vector>

#include "TARN.h"
#include "describeParameters.h"
#include "extensionBlocks.h"
#include "largeStack.h"
#include "modelChecks.h"
#include "outputName.h"
#include "parameterFiles.h"

namespace {
// Each thread reads the texts of its own last call.
thread_local std::string error;
thread_local std::string warning;

// The model objects share the handle table, the tree pools and the code
// table, so one compile runs at a time; the others wait.
std::mutex pipeline;

// The generated functions are named after the base name of `output`; its
// directory part, if any, goes before the file names only. Only '/' ends a
// directory: on POSIX systems a backslash is a character of a file name, and
// so of a base that is then no MATLAB name.
void splitOutput(const char* output, std::string& directory, std::string& base) {
	std::string path = output ? output : "";
	size_t slash = path.rfind('/');
	directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
	base = slash == std::string::npos ? path : path.substr(slash + 1);
}

// The files a compile with `options` writes, as kinds of generatedPath.
std::vector<std::string> generatedKinds(unsigned options) {
	std::vector<std::string> kinds = {"FOC.m", "JAC.m", "INFO.m"};
	if (options & TARN_MODEL_FILE) kinds.insert(kinds.end(), {"MODEL.m", "DATED.m", "PATH.m", "PARAMS.m", "CALIB.m"});
	if (options & TARN_DYNARE) kinds.insert(kinds.end(), {"dynare.mod", "dynare_shocks.mod"});
	return kinds;
}

// The stages from the parsed model to the Jacobian; each one that leaves an
// error ends the run. True when all ran.
bool buildSystem(TARN& parser, int handle, int& conditions) {
	int lagrangian = parser.createLagr(handle);
	if (parser.isError()) return false;
	conditions = parser.createFOC(lagrangian);
	if (parser.isError()) return false;
	parser.jacobian(conditions);
	return !parser.isError();
}

// The pipeline over one model object. After the stages the writers run. The
// model checks read the parsed model before the stages change it and the
// conditions after them; their findings are reported also when a stage
// failed, and beside a failed parse they explain the syntax errors. True
// when the end was reached. `options` are tarn_compile's (0 for parseFile);
// `extended` reads the parameters and initial blocks too, as tarn_compile
// does and parseFile does not.
bool compile(TARN& parser, const char* name, const char* output, unsigned options, bool extended) {
	// parseFile takes no output as the empty one (FOC.m, JAC.m, INFO.m), as
	// it always has; tarn_compile writes files only under a name given.
	if (extended && !output && !(options & TARN_CHECK_ONLY)) {
		parser.reportError("an output name is needed: the output is NULL and TARN_CHECK_ONLY is not set");
		return false;
	}
	std::string directory, base;
	splitOutput(output, directory, base);
	if (!(options & TARN_CHECK_ONLY)) {
		std::string problem = outputProblem(name ? name : "", directory, base, generatedKinds(options));
		if (!problem.empty()) {
			parser.reportError(problem);
			return false;
		}
	}
	const bool checking = options & (TARN_CHECK | TARN_STRICT | TARN_CHECK_ONLY);
	ModelChecks checks(parser);
	ExtensionBlocks blocks;
	int handle = extended ? parseExtendedModelFile(parser, name, blocks) : parser.parseFile(name);
	if (handle < 0 || parser.isError()) {
		if (checking) checks.explainSyntaxErrors();
		return false;
	}
	if (checking) {
		std::vector<std::string> given;
		for (const ParameterEntry& p : blocks.parameters) given.push_back(p.name);
		checks.noteGivenParameters(given);
		checks.checkSource(handle);
	}
	// What the stages cannot compile ends the compile here, in the checks'
	// words rather than the stages'.
	if (checks.foundErrors()) {
		checks.report(options & TARN_STRICT);
		return false;
	}
	int conditions = -1;
	const bool built = buildSystem(parser, handle, conditions);
	if (checking && built) checks.checkSystem(handle, conditions);
	checks.report(options & TARN_STRICT);
	if (!built || parser.isError()) return false;
	// The blocks are checked against the built model before anything is
	// written.
	ModelDescription model;
	const bool described = ((options & (TARN_MODEL_FILE | TARN_DYNARE)) || blocks.given()) &&
	                       parser.describeModel(handle, conditions, model) &&
	                       ParameterDescriber(parser, blocks, model).describe();
	if (parser.isError()) return false;
	if (options & TARN_CHECK_ONLY) {
		// What the Dynare export would refuse, as findings.
		if (described && (options & TARN_DYNARE)) {
			checks.checkDynareNames(model);
			checks.report(options & TARN_STRICT);
		}
		return true;
	}
	// The files replace the previous ones together, and only when every one
	// of them was written without error, the Dynare export's too. Each writer
	// adds its file to the set with parser.writeOutput.
	COutputSet outputs;
	parser.outputSet = &outputs;
	parser.compactOutput = options & TARN_COMPACT;
	parser.wrapFOCToMatlab(conditions, directory, base);
	parser.wrapJacobianToMatlab(conditions, directory, base);
	const bool modelFile = described && (options & TARN_MODEL_FILE);
	if (modelFile) {
		parser.wrapDatedToMatlab(conditions, model, directory, base);
		parser.wrapPathToMatlab(conditions, model, directory, base);
		// After the others: they differentiate by parameters, whose records
		// the writers of the Jacobians must not meet.
		ParameterFiles(parser, model).write(directory, base);
	}
	if (described && (options & TARN_DYNARE)) parser.wrapDynare(model, name, directory, base);
	// The model description comes last and names the files before it by
	// their digests; renamed into place last, it tells a reader whether a
	// compile killed among the renames left files of two compiles.
	if (modelFile && !parser.isError()) parser.wrapModelToMatlab(model, name, directory, base, outputs.digests());
	parser.outputSet = nullptr;
	std::string failedPath;
	if (!parser.isError() && !outputs.commit(failedPath))
		parser.reportError("file " + failedPath + " could not be written");
	return true;
}

// The entry point that runs the pipeline: parseFile's texts are as
// specified, tarn_compile's messages may say more or less.
enum class Entry { parseFile, compile };

// Runs the pipeline on a large stack and keeps its texts for getError and
// getWarning.
int run(const char* name, const char* output, unsigned options, Entry entry) {
	int loc_status = 0;
	std::string errorText;
	std::string warningText;
	// The host's thread may have little stack; the stages get their own.
	try {
		std::lock_guard<std::mutex> onlyRun(pipeline);
		runOnLargeStack([&] {
			TARN parser;
			parser.treeInInternalErrors = entry == Entry::parseFile;
			try {
				if (compile(parser, name, output, options, entry == Entry::compile)) loc_status = 1;
			} catch (...) {
				// Dropped: the stages' own wrappers have recorded what they know.
			}
			errorText = parser.getError();
			warningText = parser.getWarning();
		});  // the last model object frees the pools, the handles and the codes
	} catch (...) {
		// Memory or the lock failed outside the stages; nothing may reach
		// the host.
		loc_status = 0;
	}
	error = errorText;
	warning = warningText;
	return loc_status == 1 && error.empty() ? 1 : 0;
}

}  // namespace

extern "C" int parseFile(char* name, char* output) { return run(name, output, 0, Entry::parseFile); }

extern "C" int tarn_compile(const char* name, const char* output, unsigned options) {
	return run(name, output, options, Entry::compile);
}

extern "C" const char* getError(void) { return error.c_str(); }

extern "C" const char* getWarning(void) { return warning.c_str(); }

extern "C" const char* tarn_version(void) { return TARN_VERSION; }
