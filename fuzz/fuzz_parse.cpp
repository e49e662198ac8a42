// Fuzz target: lexer, parser and symbol tables on a model text in memory,
// every byte of it (a NUL and what follows included), on the large stack the
// library gives its own runs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "TARN.h"
#include "largeStack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	std::string text(reinterpret_cast<const char*>(data), size);
	runOnLargeStack([&] {
		TARN model;
		model.parse(text, "fuzz.tarn");
		model.getError();
		model.getWarning();
	});
	return 0;
}
