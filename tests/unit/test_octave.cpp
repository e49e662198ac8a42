// The generated _FOC files run in GNU Octave: the returned vectors have one
// entry per equation instance and per shock, and for the RBC example every
// residual equals the one derived by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "ModelStages.h"
#include "TARN.h"
#include "TestFiles.h"
#include "extensionBlocks.h"

namespace {

using namespace stages;

const char* const octave = "/usr/bin/octave-cli";

std::string vector(const std::vector<double>& v) {
	std::ostringstream s;
	s.precision(17);
	s << "[";
	for (double x : v) s << x << ";";
	s << "]";
	return s.str();
}

struct Evaluation {
	std::map<std::string, double> values;  // by the generated names, without prefix
	std::vector<double> eq, shk;
	int n_eq = 0, n_s = 0;
};

// Compiles the example up to its _FOC file, gives every parameter, variable
// and shock a distinct value and evaluates the function in Octave.
Evaluation evaluate(const char* exampleName, const std::string& function) {
	Evaluation run;
	TARN model;
	// The classes of the example, without the blocks that only tarn_compile reads.
	const std::string classes = classesText(readFile(std::string(TARN_SOURCE_DIR) + "/examples/" + exampleName));
	int h = conditions(model, classes.c_str());
	EXPECT_GE(h, 0) << model.getError();
	if (h < 0) return run;
	model.jacobian(h);  // gives the variables their codes, as in the pipeline
	std::string dir = ::testing::TempDir() + "tarn_octave_" + std::to_string(getpid()) + "/";
	std::system(("mkdir -p '" + dir + "'").c_str());
	model.wrapFOCToMatlab(h, dir, function);
	EXPECT_EQ(model.getError(), "");
	run.n_eq = model.parseInfo.n_eq;
	run.n_s = model.parseInfo.n_s;

	std::vector<std::string> params, vars, shocks;
	model.parseInfo.getParamsWithPost(params);
	model.parseInfo.getVarsWithPostAndIndex(vars, false);
	model.parseInfo.getShocksWithPost(shocks);
	std::vector<double> p, v, s;
	auto fill = [&](std::vector<std::string>& names, std::vector<double>& out, double base) {
		std::sort(names.begin(), names.end());
		for (size_t i = 0; i < names.size(); ++i) {
			out.push_back(base + 0.037 * static_cast<double>(i));
			run.values[names[i]] = out.back();
		}
	};
	fill(params, p, 0.11);
	fill(vars, v, 0.21);
	fill(shocks, s, 0.05);

	std::string script = dir + "evaluate_foc.m";
	std::ofstream(script) << "addpath('" << dir << "');\n"
	                      << "[e, s] = " << function << "_FOC(" << vector(p) << ", " << vector(v) << ", "
	                      << vector(s) << ");\n"
	                      << "fprintf('%d %d\\n', numel(e), numel(s));\n"
	                      << "fprintf('%.17g\\n', e, s);\n";
	std::string log = dir + "octave.log";
	// Without --no-history Octave 7 ends every run with a spurious error line.
	std::string command = std::string(octave) + " --no-gui --norc --no-history --no-window-system --quiet '" +
	                      script + "' 2>'" + log + "'";
	FILE* out = popen(command.c_str(), "r");
	std::string text;
	char buf[256];
	while (out && fgets(buf, sizeof buf, out)) text += buf;
	if (out) pclose(out);

	const std::string errors = readFile(log);
	EXPECT_EQ(errors, "");
	text += errors;
	std::istringstream in(text);
	size_t ne = 0, ns = 0;
	EXPECT_TRUE(in >> ne >> ns) << text;
	run.eq.resize(ne);
	run.shk.resize(ns);
	for (double& x : run.eq) in >> x;
	for (double& x : run.shk) in >> x;
	EXPECT_FALSE(in.fail()) << text;
	std::system(("rm -rf '" + dir + "'").c_str());
	return run;
}

class Octave : public ::testing::Test {
protected:
	void SetUp() override {
		if (access(octave, X_OK) != 0) GTEST_SKIP() << "GNU Octave is not installed";
	}
};

TEST_F(Octave, RbcResidualsMatchTheHandDerivedConditions) {
	Evaluation r = evaluate("rbc.tarn", "rbc");
	ASSERT_EQ(r.eq.size(), 8u);
	ASSERT_EQ(r.shk.size(), 1u);
	EXPECT_EQ(r.n_eq, 8);
	EXPECT_EQ(r.n_s, 1);

	auto x = [&](const char* name) { return r.values.at(name); };
	const double alpha = x("alpha"), beta = x("beta"), delta = x("delta"), rho = x("rho"), theta = x("theta");
	const double c = x("c_0"), n = x("n_0"), k = x("k_0"), kLag = x("k_l1"), z = x("z_0"), y = x("y_0");
	const double mu = x("lam_U_0"), lam = x("lam_0"), eps = x("eps");
	const double output = z * std::pow(kLag, alpha) * std::pow(n, 1 - alpha);
	// L = -mu*[(U - log(c) - theta*log(1-n) - beta*E(U[1]))
	//          + lam*(c + k - z*k[-1]^alpha*n^(1-alpha) - (1-delta)*k[-1])]
	const double expected[] = {
	    c + k - output - (1 - delta) * kLag,
	    x("U_0") - (std::log(c) + theta * std::log(1 - n) + beta * x("U_f1")),
	    y - output,
	    std::log(z) - (rho * std::log(x("z_l1")) + eps),
	    // the conditions of c, n, k and U
	    mu / c - mu * lam,
	    -mu * (theta / (1 - n) - lam * (1 - alpha) * output / n),
	    -mu * lam + x("lam_U_f1") * x("lam_f1") *
	                    (alpha * x("z_f1") * std::pow(k, alpha - 1) * std::pow(x("n_f1"), 1 - alpha) + 1 - delta),
	    -mu + beta * x("lam_U_l1"),
	};
	for (size_t i = 0; i < r.eq.size(); ++i) EXPECT_NEAR(r.eq[i], expected[i], 1e-12) << "equation " << i + 1;
	EXPECT_NEAR(r.shk[0], eps - 0, 1e-15);
}

TEST_F(Octave, HouseholdsWithPostfixesRun) {
	Evaluation r = evaluate("households.tarn", "households");
	EXPECT_EQ(r.eq.size(), 21u);
	EXPECT_EQ(r.shk.size(), 1u);
	EXPECT_EQ(static_cast<int>(r.eq.size()), r.n_eq);
	for (double e : r.eq) EXPECT_TRUE(std::isfinite(e));
	// The budget of kind b, with its own names.
	auto x = [&](const char* name) { return r.values.at(name); };
	double cost = x("phi") / 2 * std::pow(x("k_b_0") - x("kbar_b"), 2);
	EXPECT_NEAR(r.eq[1],
	            x("c_b_0") + x("k_b_0") + cost -
	                (x("r_0") * x("k_b_l1") + x("w_0") * x("n_b_0") + (1 - x("delta")) * x("k_b_l1")),
	            1e-12);
}

}  // namespace
