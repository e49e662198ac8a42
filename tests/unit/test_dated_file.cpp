// The _DATED file: every shock dated by the period in which its term stands,
// and the shock periods of the model description. (Its derivatives are
// checked against finite differences in Octave, tests/octave/check_dated.m.)

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TARN.h"
#include "TestFiles.h"
#include "tarn.h"

namespace {

struct Dated {
	std::vector<int> periods;  // of the model description
	std::string file;          // the _DATED file
};

Dated compileDated(const std::string& text) {
	ScratchDir scratch("dated");
	TARN model;
	int parsed = model.parse(text.c_str(), "m.tarn");
	int conditions = model.createFOC(model.createLagr(parsed));
	model.jacobian(conditions);
	ModelDescription d;
	EXPECT_TRUE(model.describeModel(parsed, conditions, d));
	model.wrapFOCToMatlab(conditions, scratch.dir, "m");
	model.wrapJacobianToMatlab(conditions, scratch.dir, "m");
	model.wrapDatedToMatlab(conditions, d, scratch.dir, "m");
	EXPECT_EQ(model.getError(), "");
	return {d.shockPeriods, readFile(scratch.dir + "m_DATED.m")};
}

bool has(const std::string& file, const std::string& text) { return file.find(text) != std::string::npos; }

TEST(DatedFile, ShocksCarryThePeriodOfTheirTerm) {
	const struct {
		const char* what;
		std::string model;
		std::vector<int> periods;
		std::vector<std::string> lines;  // that the file holds
	} cases[] = {
	    // The return on k[t] is paid in t+1: the condition of k holds eps(t+1).
	    {"budget",
	     "class {h} { controls { c[], k[]; };\n"
	     "  Objective { U[] = log(c[]) + b*E[](U[1]) : mu[]; U[]; };\n"
	     "  constraints { c[] + k[] = exp(eps)*k[-1]^a : lam[]; };\n"
	     "  shocks { eps ~ normal(0, s); }; };\n",
	     {0, 1},
	     {"s_eps_0 = data_shocks(1, 1);\ns_eps_f1 = data_shocks(1, 2);\n",
	      "((v_c_0+v_k_0)-(exp(s_eps_0)*(v_k_l1^p_a)));%1\n", "(-(v_mu_f1*(v_lam_f1*(-(exp(s_eps_f1)*",
	      // d/d eps(t+1) of the condition of k (row 4) lands in period block 2.
	      "data_JS_ind = [...\n1\t1\t", "\n4\t2\t"}},
	    // x[t+1] is chosen in t-1's constraint: its condition holds eps(t-1).
	    {"lead in a constraint",
	     "class {p} { controls { x[], y[]; };\n"
	     "  Objective { V[] = -x[]^2 - y[]^2 + b*E[](V[1]) : mu[]; V[]; };\n"
	     "  constraints { y[] = exp(eps)*x[1] : lam[]; };\n"
	     "  shocks { eps ~ normal(0, s); }; };\n",
	     {-1, 0},
	     {"s_eps_l1 = data_shocks(1, 1);\ns_eps_0 = data_shocks(1, 2);\n", "exp(s_eps_l1)", "exp(s_eps_0)"}},
	    // Nothing moves a shock, or there is none.
	    {"no shock moved", "class {d} { definitions { x[] = exp(e) + x[-1]/2; }; shocks { e ~ normal(0, 1); }; };\n",
	     {0}, {"s_e_0 = data_shocks(1, 1);\n", "n_s = 1;\nn_k = 1;\n"}},
	    {"no shock", "class {d} { definitions { x[] = 1; }; };\n", {0}, {"n_s = 0;\nn_k = 1;\n", "data_JS_ind = [...\n];\n"}},
	};
	for (const auto& c : cases) {
		Dated d = compileDated(c.model);
		EXPECT_EQ(d.periods, c.periods) << c.what;
		for (const std::string& line : c.lines) EXPECT_TRUE(has(d.file, line)) << c.what << ": " << line << "\n" << d.file;
	}
}

TEST(DatedFile, WrittenWithTheModelDescription) {
	ScratchDir scratch("dated-option");
	const std::string model = scratch.dir + "m.tarn";
	std::ofstream(model) << "class {d} { definitions { x[] = 1; }; };\n";
	const std::string out = scratch.dir + "m";
	ASSERT_EQ(parseFile(const_cast<char*>(model.c_str()), const_cast<char*>(out.c_str())), 1) << getError();
	ASSERT_EQ(tarn_compile(model.c_str(), out.c_str(), 0), 1) << getError();
	EXPECT_EQ(entries(scratch.dir), (std::set<std::string>{"m.tarn", "m_FOC.m", "m_JAC.m", "m_INFO.m"}));
	ASSERT_EQ(tarn_compile(model.c_str(), out.c_str(), TARN_MODEL_FILE), 1) << getError();
	EXPECT_TRUE(entries(scratch.dir).count("m_DATED.m"));
	EXPECT_TRUE(has(readFile(scratch.dir + "m_MODEL.m"), "\nM.shock_periods = [0];\n"));
}

}  // namespace
