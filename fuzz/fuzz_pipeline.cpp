// Fuzz target: the whole pipeline through the exported entry point, the
// model checks included, from a model file in a private temporary directory
// to the three MATLAB files, the model description, the parameter files and
// the Dynare export. The file holds every byte of the input, so the library
// reads what follows a NUL too.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "tarn.h"

static std::string workDir() {
	static std::string dir;
	if (dir.empty()) {
		char pattern[] = "/tmp/tarn-fuzz-XXXXXX";
		if (!mkdtemp(pattern)) std::abort();
		dir = pattern;
	}
	return dir;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	const std::string dir = workDir();
	std::string model = dir + "/model.tarn";
	std::string out = dir + "/m";
	FILE* f = std::fopen(model.c_str(), "wb");
	if (!f) std::abort();
	std::fwrite(data, 1, size, f);
	std::fclose(f);
	tarn_compile(model.c_str(), out.c_str(), TARN_MODEL_FILE | TARN_CHECK | TARN_DYNARE);
	getError();
	getWarning();
	for (const char* suffix :
	     {"_FOC.m", "_JAC.m", "_INFO.m", "_MODEL.m", "_PARAMS.m", "_CALIB.m", "_dynare.mod", "_dynare_shocks.mod"})
		unlink((out + suffix).c_str());
	return 0;
}
