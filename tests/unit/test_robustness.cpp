// Inputs that must not take the host down: the nesting bound on both sides,
// the large stack the library runs on, hostile model files, and the inputs
// the fuzzers found.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>

#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TARN.h"
#include "TARNInternals.h"
#include "TARN_L.hpp"
#include "TARN_expr.hpp"
#include "largeStack.h"
#include "tarn.h"
#include "TestFiles.h"

namespace {

const int bound = TARN_expr::maxNesting;

std::string tempPath(const std::string& name) { return ::testing::TempDir() + name; }

std::string writeFile(const std::string& name, const std::string& content) {
	const std::string path = tempPath(name);
	std::ofstream(path, std::ios::binary) << content;
	return path;
}

std::string repeat(const std::string& s, int n) {
	std::string out;
	out.reserve(s.size() * static_cast<size_t>(n));
	for (int i = 0; i < n; ++i) out += s;
	return out;
}

// The prefix before the expressions of a definition, and its length.
const std::string definition = "class {a} { definitions { y[] = ";
const int at = static_cast<int>(definition.size());

std::string model(const std::string& expr) { return definition + expr + "; }; };\n"; }

struct Parsed {
	int handle;
	std::string error;
};

// A deep input needs more stack to parse than a test thread has.
Parsed parseOnLargeStack(const std::string& text) {
	Parsed p{-1, ""};
	runOnLargeStack([&] {
		TARN m;
		p.handle = m.parse(text.c_str(), "m.tarn");
		p.error = m.getError();
	});
	return p;
}

std::string tooDeep(int column) {
	return "m.tarn:1:" + std::to_string(column) + ": expression is nested too deeply (more than " +
	       std::to_string(bound) + " levels)\n";
}

// Each case is at the bound and one level beyond it. The expression itself
// opens the first level; the error names the token that opens one too many.
// Chains of operations open no level, however long, also inside the
// deepest level.
struct NestingCase {
	const char* what;
	std::string atBound;
	std::string beyond;
	int column;  // of the offending token in the model beyond the bound
};

TEST(NestingBound, AcceptedAtTheBoundRejectedBeyondIt) {
	const int n = bound - 1;
	const std::string chain = "x" + repeat("+x*x-x/x^x", 5000);
	const NestingCase cases[] = {
	    {"parentheses", repeat("(", n) + "x[]" + repeat(")", n), repeat("(", bound) + "x[]" + repeat(")", bound),
	     at + bound + 1},
	    {"signs", repeat("-", n) + "x[]", repeat("-", bound) + "x[]", at + bound + 1},
	    {"calls", repeat("f(", n) + "x" + repeat(")", n), repeat("f(", bound) + "x" + repeat(")", bound),
	     at + 2 * bound + 1},
	    {"expectations", repeat("E[](", n) + "x[1]" + repeat(")", n),
	     repeat("E[](", bound) + "x[1]" + repeat(")", bound), at + 4 * bound + 1},
	    {"chains inside the deepest parenthesis", repeat("(", n) + chain + repeat(")", n),
	     repeat("(", bound) + chain + repeat(")", bound), at + bound + 1},
	    {"a chain of operands each at the bound", repeat("(", n - 1) + repeat("(x)+", 3000) + "x" + repeat(")", n - 1),
	     repeat("(", n - 1) + repeat("(x)+", 3000) + "((x))" + repeat(")", n - 1), at + n - 1 + 4 * 3000 + 3},
	};
	for (const NestingCase& c : cases) {
		const Parsed ok = parseOnLargeStack(model(c.atBound));
		EXPECT_GE(ok.handle, 0) << c.what;
		EXPECT_EQ(ok.error, "") << c.what;
		const Parsed deep = parseOnLargeStack(model(c.beyond));
		EXPECT_EQ(deep.handle, -1) << c.what;
		EXPECT_EQ(deep.error, tooDeep(c.column)) << c.what;
	}
}

// A sum or product of far more terms than the bound, and a class with far
// more constraints, whose Lagrangian adds them up, are no nesting.
TEST(NestingBound, ChainsAndConstraintsAreNoNesting) {
	const int huge = 5 * bound;
	EXPECT_EQ(parseOnLargeStack(model("x[]" + repeat("+x[]", huge))).error, "");
	EXPECT_EQ(parseOnLargeStack(model("x[]" + repeat("*x[]/2", huge))).error, "");
	std::string constraints = "class {a} { controls { x[]; }; Objective { U[] = x[] : mu[]; U[]; }; constraints { ";
	for (int i = 0; i < huge; ++i) constraints += "x[] : l" + std::to_string(i) + "[]; ";
	const Parsed p = parseOnLargeStack(constraints + "}; };\n");
	EXPECT_GE(p.handle, 0);
	EXPECT_EQ(p.error, "");
}

// The pathological inputs of the issue, far beyond the bound, end at it
// with one line, and the syntax errors found before stay after that line.
TEST(NestingBound, PathologicalInputsEndWithOneLine) {
	const int huge = 100000;
	const Parsed parens = parseOnLargeStack(model(repeat("(", huge) + "x[]" + repeat(")", huge)));
	EXPECT_EQ(parens.error, tooDeep(at + bound + 1));
	const Parsed calls = parseOnLargeStack(model(repeat("f(", huge) + "x" + repeat(")", huge)));
	EXPECT_EQ(calls.error, tooDeep(at + 2 * bound + 1));
	const Parsed late = parseOnLargeStack("class {a} { shocks { }; shocks { }; };\n" + model(repeat("-", huge) + "x"));
	EXPECT_EQ(late.error, "m.tarn:2:" + std::to_string(at + bound + 1) +
	                          ": expression is nested too deeply (more than " + std::to_string(bound) +
	                          " levels)\nm.tarn:1:35: shocks are already defined\n");
}

// No stage recurses along a chain: a sum, a product and a division chain,
// each three times as long as the nesting bound, and more constraints in a
// class than the bound go through the whole pipeline (checks, model
// description, Dynare export, compact files) on a stack of 4 MiB. The plain
// files compute the chains in statements.
TEST(NestingBound, ChainsNeedNoStackOfTheirLength) {
	const int n = 3 * bound;
	const std::string dir = tempPath("");
	std::string text = "class {a} { controls { x[]; }; Objective { U[] = log(x[]) + beta*E[](U[1]) : mu[]; U[]; }; constraints { ";
	for (int i = 0; i < bound + bound / 4; ++i)
		text += "x[] = " + std::to_string(i % 7 + 1) + " : l" + std::to_string(i) + "[]; ";
	text += "}; definitions { s[] = y1[]" + repeat("+y1[]", n) + "; p[] = x[]" + repeat("*q", n) +
	        "; d[] = x[]" + repeat("/q", n) + "; y1[] = 1; }; };\n";
	const std::string model = writeFile("chains.tarn", text);
	for (unsigned compact : {0u, unsigned(TARN_COMPACT)}) {
		int status = 0;
		std::string error;
		runOnLargeStack(
		    [&] {
			    status = tarn_compile(model.c_str(), (dir + "chains").c_str(),
			                          TARN_MODEL_FILE | TARN_CHECK | TARN_DYNARE | compact);
			    error = getError();
		    },
		    size_t(4) << 20);
		EXPECT_EQ(status, 1) << compact;
		EXPECT_EQ(error, "") << compact;
		const std::string foc = readFile(dir + "chains_FOC.m");
		EXPECT_NE(foc.find("\nT1 = "), std::string::npos) << compact;
		EXPECT_NE(readFile(dir + "chains_JAC.m").find("\nT1 = "), std::string::npos) << compact;
	}
}

// The class's own operations hold the bound on a host thread of the usual
// 8 MiB: each of them runs on the library's large stack.
TEST(NestingBound, ClassOperationsHoldItOnASmallStack) {
	const int n = bound - 1;
	const std::string text = model(repeat("-", n) + "x[]");
	const std::string dir = tempPath("");
	std::string error, tree;
	std::function<void()> run = [&] {
		TARN m;
		int lagrangian = m.createLagr(m.parse(text.c_str(), "m.tarn"));
		int conditions = m.createFOC(lagrangian);
		m.jacobian(conditions);
		m.diff_higher(conditions, 1);
		m.wrapFOCToMatlab(conditions, dir, "class_deep");
		m.wrapJacobianToMatlab(conditions, dir, "class_deep");
		tree = m.viewTree(lagrangian);
		error = m.getError();
	};
	pthread_attr_t attr;
	pthread_attr_init(&attr);
	pthread_attr_setstacksize(&attr, size_t(8) << 20);
	pthread_t thread;
	ASSERT_EQ(pthread_create(
	              &thread, &attr, [](void* f) -> void* { (*static_cast<std::function<void()>*>(f))(); return nullptr; },
	              &run),
	          0);
	pthread_join(thread, nullptr);
	pthread_attr_destroy(&attr);
	EXPECT_EQ(error, "");
	EXPECT_GT(tree.size(), size_t(n));
	EXPECT_NE(readFile(dir + "class_deep_JAC.m").find("E_0"), std::string::npos);
}

// What the host sees of one run.
struct HostRun {
	int status;
	std::string error;
	std::string foc;
	std::string jac;
};

HostRun compile(const std::string& modelText, const std::string& name) {
	std::string model = writeFile(name + ".tarn", modelText);
	std::string out = tempPath(name);
	for (const char* suffix : {"_FOC.m", "_JAC.m", "_INFO.m"}) unlink((out + suffix).c_str());
	HostRun r;
	r.status = parseFile(&model[0], &out[0]);
	r.error = getError();
	r.foc = readFile(out + "_FOC.m");
	r.jac = readFile(out + "_JAC.m");
	return r;
}

// A sum of thousands of terms is a realistic model: it compiles through the
// exported entry point, on whatever stack the caller has, with the output
// of a short sum, only longer.
TEST(NestingBound, LargeRealisticSumCompilesLikeAShortOne) {
	for (int terms : {3, 10000}) {
		std::string sum = "p1*x[]";
		std::string residual = "(p_p1*v_x_0)";
		std::string derivative = "(p_p1*E_0)";
		for (int i = 2; i <= terms; ++i) {
			const std::string p = "p" + std::to_string(i);
			sum += " + " + p + "*x[]";
			residual = "(" + residual + "+(p_" + p + "*v_x_0))";
			derivative = "(" + derivative + "+(p_" + p + "*E_0))";
		}
		const HostRun r = compile("class {a} { definitions { y[] = " + sum + "; }; };\n", "large_sum");
		EXPECT_EQ(r.status, 1) << terms;
		EXPECT_EQ(r.error, "") << terms;
		EXPECT_NE(r.foc.find("\n(v_y_0-" + residual + ");%1\n"), std::string::npos) << terms;
		EXPECT_NE(r.jac.find("\n1\t2\tE_0;\n1\t1\t(-" + derivative + ");\n];"), std::string::npos) << terms;
	}
}

// Beyond the bound the host gets status 0, the one line, and no files.
TEST(NestingBound, ExportedEntryPointReportsTheBoundAndWritesNothing) {
	const HostRun r = compile(model(repeat("(", 100000) + "x[]" + repeat(")", 100000)), "deep");
	EXPECT_EQ(r.status, 0);
	EXPECT_EQ(r.error, tempPath("deep.tarn") + ":1:" + std::to_string(at + bound + 1) +
	                       ": expression is nested too deeply (more than " + std::to_string(bound) + " levels)\n");
	EXPECT_EQ(r.foc, "");
	EXPECT_EQ(r.jac, "");
}

TEST(LargeStack, RunsOnItsOwnThreadAndPassesExceptionsOn) {
	size_t size = 0;
	runOnLargeStack([&] {
		pthread_attr_t attr;
		ASSERT_EQ(pthread_getattr_np(pthread_self(), &attr), 0);
		pthread_attr_getstacksize(&attr, &size);
		pthread_attr_destroy(&attr);
	});
	EXPECT_GE(size, largeStackBytes);
	EXPECT_THROW(runOnLargeStack([] { throw std::runtime_error("inner"); }), std::runtime_error);
}

// What the host sees: status 0 and one line naming the file.
void expectNotFound(const std::string& path) {
	std::string name = path;
	std::string out = tempPath("hostile");
	EXPECT_EQ(parseFile(&name[0], &out[0]), 0) << path;
	EXPECT_EQ(std::string(getError()), path + " not found\n");
}

TEST(HostileFiles, WhatIsNoReadableRegularFileIsNotFound) {
	expectNotFound(::testing::TempDir());  // a directory
	expectNotFound(writeFile("plain.tarn", "") + "/model.tarn");  // a file as a directory
	expectNotFound("/dev/zero");  // would never end
	expectNotFound("/proc/self/mem");  // a regular file whose reading fails
	const std::string fifo = tempPath("model.fifo");
	unlink(fifo.c_str());
	ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
	expectNotFound(fifo);  // opening would wait for a writer
	unlink(fifo.c_str());
	if (geteuid() != 0) {  // permissions do not stop root
		const std::string locked = writeFile("locked.tarn", "class {a} { };\n");
		chmod(locked.c_str(), 0);
		expectNotFound(locked);
	}
	TARN m;
	EXPECT_EQ(m.parseFile(nullptr), -1);
	EXPECT_EQ(m.getError(), " not found\n");
}

TEST(HostileFiles, OutputWhereNoFileCanBeMade) {
	const std::string text = "class {a} { definitions { y[] = x[]; }; };\n";
	std::string model = writeFile("out-test.tarn", text);
	for (const std::string& dir : {tempPath("no/such/dir/"), std::string("/proc/")}) {
		std::string out = dir + "m";
		EXPECT_EQ(parseFile(&model[0], &out[0]), 0) << dir;
		EXPECT_EQ(std::string(getError()),
		          "file " + out + "_FOC.m could not be created\nfile " + out + "_JAC.m could not be created\n");
	}
}

TEST(HostileFiles, OddContentEndsInOrder) {
	TARN m;
	// A NUL is read, and refused where it stands.
	const std::string nul = writeFile("nul.tarn", std::string("\0class", 6));
	EXPECT_EQ(m.parseFile(nul.c_str()), -1);
	EXPECT_EQ(m.getError(), nul + ":1:1: unexpected char: 0x00\n");
	const std::string line(1 << 22, 'a');  // one line of 4 MiB
	const std::string longName = writeFile("long-name.tarn", "class {" + line + "} { };\n");
	EXPECT_GE(m.parseFile(longName.c_str()), 0);
	EXPECT_EQ(m.getError(), "");
	const std::string longComment = writeFile("long-comment.tarn", "%" + line);
	EXPECT_EQ(m.parseFile(longComment.c_str()), -1);
	EXPECT_EQ(m.getError(), longComment + ":1:4194306: expecting '0x0A', found 'EOF'\n");
	EXPECT_GE(m.parse(nullptr, nullptr), 0);  // no text: an empty model
}

}  // namespace
