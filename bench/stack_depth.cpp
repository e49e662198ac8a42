// Stack high-water marks of the whole pipeline on the deepest inputs: runs
// each case on a stack of its own, painted beforehand, and reports how much
// of it the case touched. The stack use grows linearly with the levels; the
// printed text of a product or power chain grows faster, so measure those at
// a few hundred levels and scale.
// Usage: stack_depth [LEVELS [CASE]] (default: the bound, every case).
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "TARN.h"
#include "TARN_expr.hpp"

namespace {

const size_t stackBytes = size_t(1) << 30;
const unsigned char paint = 0xa5;

void* runCase(void* f) {
	(*static_cast<std::function<void()>*>(f))();
	return nullptr;
}

// Bytes of stack used by f, measured from the top of a fresh painted stack.
size_t highWater(std::function<void()> f) {
	void* stack = mmap(nullptr, stackBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
	if (stack == MAP_FAILED) std::abort();
	std::memset(stack, paint, stackBytes);
	pthread_attr_t attr;
	pthread_attr_init(&attr);
	pthread_attr_setstack(&attr, stack, stackBytes);
	pthread_t thread;
	if (pthread_create(&thread, &attr, runCase, &f) != 0) std::abort();
	pthread_join(thread, nullptr);
	pthread_attr_destroy(&attr);
	const unsigned char* p = static_cast<const unsigned char*>(stack);
	size_t untouched = 0;
	while (untouched < stackBytes && p[untouched] == paint) ++untouched;
	munmap(stack, stackBytes);
	return stackBytes - untouched;
}

std::string repeat(const std::string& s, int n) {
	std::string out;
	for (int i = 0; i < n; ++i) out += s;
	return out;
}

void report(const char* what, int levels, size_t bytes) {
	std::printf("%-40s %7d levels %10zu bytes %8.1f bytes/level\n", what, levels, bytes, double(bytes) / levels);
}

const char* only = "";  // measure only the cases whose name contains this

// The stages of one run, as the library's entry point calls them, with the
// expression in the objective of a class whose control is x, so that it is
// differentiated for the conditions and again for the Jacobians.

void measure(const char* what, int levels, const std::string& expr) {
	if (!std::strstr(what, only)) return;
	const std::string text = "class {a} { controls { x[]; }; Objective { U[] = " + expr +
	                         " + beta*E[](U[1]) : mu[]; U[]; }; };\n";
	const std::string dir = "/tmp/tarn-stack-depth";
	mkdir(dir.c_str(), 0700);
	std::ofstream(dir + "/m.tarn") << text;
	std::string error;
	const size_t bytes = highWater([&] {
		TARN m;
		const int model = m.parseFile((dir + "/m.tarn").c_str());
		if (model >= 0 && !m.isError()) {
			const int conditions = m.createFOC(m.createLagr(model));
			if (!m.isError()) m.jacobian(conditions);
			if (!m.isError()) {
				m.wrapFOCToMatlab(conditions, dir + "/", "m");
				m.wrapJacobianToMatlab(conditions, dir + "/", "m");
			}
		}
		error = m.getError();
	});
	report(what, levels, bytes);
	if (!error.empty()) std::printf("  %s", error.substr(0, 200).c_str());
}

}  // namespace

int main(int argc, char** argv) {
	if (argc > 2) only = argv[2];
	const int n = argc > 1 ? std::atoi(argv[1]) : TARN_expr::maxNesting;
	const int m = n - 4;  // levels the rest of the objective takes
	measure("nested parentheses", n, repeat("(", m) + "x[]" + repeat(")", m));
	measure("signs", n, repeat("-", m) + "x[]");
	measure("nested calls", n, repeat("exp(", m) + "x[]" + repeat(")", m));
	measure("sum", n, "x[]" + repeat("+x[]", m));
	measure("product", n, "x[]" + repeat("*x[]", m));
	measure("power chain", n, "x[]" + repeat("^x[]", m));
	return 0;
}
