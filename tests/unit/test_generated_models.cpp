// Small models through the exported call and GNU Octave: the generated files
// agree with their own _INFO (sizes, one shock equation per shock in s_INFO
// order), every E indicator a value uses is assigned, and every Jacobian
// entry equals the finite difference of the residuals
// (tests/octave/check_model.m). The Airy functions are checked to the second
// derivative: an objective's conditions hold the first, their Jacobian the
// second.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "tarn.h"

namespace {

const char* const octave = "octave-cli";

struct SmallModel {
	const char* name;
	const char* text;
};

// A class of one definition.
#define DEFINITION(equation) "class {a} { definitions { " equation " }; };\n"

const SmallModel models[] = {
    // A shock shared by the instances of a class with postfixes is one
    // shock; a local one is one per instance. Declared out of order.
    {"shared_shock",
     "class {h} { definitions { y[] = w[] + zeta*eps + eps^2; }; shocks { zeta ~ normal(0, sz); eps ~ normal(1, se); };\n"
     "  postfix { A, B; }; locals { y[], eps; }; };\n"
     "class {f} { definitions { log(w[]) = rho*log(w[-1]) + beta_s*alpha_s; };\n"
     "  shocks { beta_s ~ normal(0, s1); alpha_s ~ normal(0, s2); }; };\n"},
    // Parts under different E indicators, in every arrangement.
    {"lagged_product", DEFINITION("y[] = E[-1](x[])*x[];")},
    {"difference_left", DEFINITION("x[] - E[-1](x[]) = p[];")},
    {"difference_right", DEFINITION("p[] = x[] - E[-1](x[]);")},
    {"sum_left", DEFINITION("x[] + E[-1](x[]) = p[];")},
    {"under_sign", DEFINITION("-(x[] - E[-1](x[])) = p[];")},
    {"in_product", DEFINITION("q[]*(x[] - E[-1](x[])) = p[];")},
    {"in_quotient", DEFINITION("(E[1](x[]) + E[-1](x[]))/q[] = p[];")},
    {"lead_and_lag", DEFINITION("x[1]*E[-1](x[]) - E[-2](x[-1]) = p[];")},
    {"in_objective",
     "class {h} { controls { c[]; };\n"
     "  Objective { U[] = log(c[]) - g*(c[] - E[-1](c[]))^2 + beta*E[](U[1]) : mu[]; U[]; };\n"
     "  constraints { c[] = w[] : lam[]; }; };\n"},
    // Ai, Ai', Bi, Bi' and the one-argument Ai.
    {"airy_first", "class {a} { definitions { y0[] = airy(0, x[]); y1[] = airy(1, x[]); y2[] = airy(2, x[]);\n"
                   "  y3[] = airy(3, x[]); y[] = airy(x[]); }; };\n"},
    {"airy_second",
     "class {h} { controls { c[]; };\n"
     "  Objective { U[] = airy(c[]) + airy(0, c[]) + airy(1, c[]) + airy(2, c[]) + airy(3, c[]) + beta*E[](U[1]) : "
     "mu[]; U[]; };\n"
     "  constraints { c[] = w[] : lam[]; }; };\n"},
};

TEST(GeneratedModels, AgreeWithTheirInfoAndWithFiniteDifferences) {
	const std::string dir = ::testing::TempDir() + "generated_models_" + std::to_string(getpid()) + "/";
	ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
	std::string checks;
	for (const SmallModel& m : models) {
		std::string model = dir + m.name + ".tarn", out = dir + m.name;
		std::ofstream(model) << m.text;
		EXPECT_EQ(parseFile(&model[0], &out[0]), 1) << m.name << ": " << getError();
		EXPECT_EQ(std::string(getWarning()), "") << m.name;
		checks += std::string("try; check_model(pwd, '") + m.name + "'); catch err; failed = failed + 1; " +
		          "fprintf('%s: %s\\n', '" + m.name + "', err.message); end; ";
	}
	std::string script = "addpath('" + std::string(TARN_SOURCE_DIR) + "/tests/octave'); failed = 0; " + checks +
	                     "exit(failed ~= 0);";
	std::string command = "cd '" + dir + "' && " + octave +
	                      " --no-gui --norc --no-history --no-window-system --quiet --eval \"" + script + "\" 2>&1";
	FILE* p = popen(command.c_str(), "r");
	ASSERT_NE(p, nullptr);
	std::string log;
	char buf[512];
	while (fgets(buf, sizeof buf, p)) log += buf;
	int status = pclose(p);
	EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
	std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
