// The Jacobian pass, the assembly of sparse triplets and the _JAC and _INFO
// writers.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TARN.h"
#include "TARNInternals.h"
#include "TestFiles.h"

namespace {

using Texts = std::vector<std::vector<std::vector<std::string>>>;
using Codes = std::vector<std::vector<std::vector<int>>>;

// A fresh directory for generated files, with a trailing slash.
std::string tempDir() {
	char pattern[] = "/tmp/tarn-jac-XXXXXX";
	EXPECT_NE(mkdtemp(pattern), nullptr);
	return std::string(pattern) + "/";
}

// A model of one class with the variables x (indices 0 and 1) and c local to
// the postfixes h1 and h2, and the shock e; one locals block holding c.
class Cells : public ::testing::Test {
protected:
	TARN model;
	int x0 = 0, x1 = 0, c0 = 0, e = 0;
	Tree* locals = nullptr;

	void SetUp() override {
		model.parseInfo.addVar("x");
		model.parseInfo.addVar("c");
		model.parseInfo.addLocalVar("c");
		model.parseInfo.addPost("h1");
		model.parseInfo.addPost("h2");
		model.parseInfo.addShock("e");
		model.parseInfo.addClass("A");
		ARG a;
		model.genVar("x", int_or_inf(0), a);
		x0 = a.code;
		model.genVar("x", int_or_inf(1), a);
		x1 = a.code;
		model.genVar("c", int_or_inf(0), a);
		c0 = a.code;
		model.genShock("e", a);
		e = a.code;
		// Columns: c_h1_0, c_h2_0, x_0, x_f1, then e_0.
		locals = new Tree(TARN::LITERAL_locals, "LOCALS");
		Tree* var = new Tree(TARN::VAR_CALL, "VAR");
		var->addChild(new Tree(TARN::ID, "c"));
		locals->addChild(var);
	}

	struct Triplets {
		std::vector<std::string> texts;
		std::vector<int> rows, cols;
	};

	// One call of createCorrectJacobian; piece sets share the locals block.
	void assemble(Texts texts, std::vector<std::vector<std::string>> posts, std::vector<int> firstRows,
	              Codes pieceCodes, Triplets& out) {
		std::vector<Tree*> loc(texts.size(), locals);
		TARNInternals::createCorrectJacobian(model, texts, posts, loc, firstRows, pieceCodes, out.texts, out.rows,
		                                     out.cols);
	}
};

TEST_F(Cells, PiecesOfOneCellAreAddedInOrder) {
	Triplets out;
	// Two pieces of x_0 in one set, a third from another set (a shifted term
	// of x at -1 would land there), and one piece of x_f1.
	assemble({{{"A", "B"}}, {{"C", "D"}}}, {{""}, {""}}, {0, 0}, {{{x0, x0}}, {{x0, x1}}}, out);
	EXPECT_EQ(out.texts, (std::vector<std::string>{"((A)+(B))+(C)", "D"}));
	EXPECT_EQ(out.rows, (std::vector<int>{0, 0}));
	EXPECT_EQ(out.cols, (std::vector<int>{2, 3}));
}

TEST_F(Cells, PostfixVariantsTakeConsecutiveRowsAndTheirOwnColumns) {
	Triplets out;
	assemble({{{"a1"}, {"a2"}}, {{"b1"}, {"b2"}}}, {{"h1", "h2"}, {"h1", "h2"}}, {3, 3}, {{{c0}, {c0}}, {{x0}, {x0}}},
	         out);
	EXPECT_EQ(out.texts, (std::vector<std::string>{"a1", "a2", "b1", "b2"}));
	EXPECT_EQ(out.rows, (std::vector<int>{3, 4, 3, 4}));
	EXPECT_EQ(out.cols, (std::vector<int>{0, 1, 2, 2}));  // c_h1_0, c_h2_0; x is shared
}

TEST_F(Cells, ShockColumnsFollowTheVariables) {
	Triplets out;
	assemble({{{"s"}}}, {{""}}, {0}, {{{e}}}, out);
	EXPECT_EQ(out.cols, std::vector<int>{4});
}

TEST_F(Cells, RowsOfLaterCallsStartAtTheirEntrysFirstRow) {
	Triplets out;
	assemble({{{"a"}}}, {{""}}, {0}, {{{x0}}}, out);
	// Entry 1 has no derivative and one row; entry 2 starts at row 2.
	assemble({{{"b"}}}, {{""}}, {2}, {{{x0}}}, out);
	EXPECT_EQ(out.texts, (std::vector<std::string>{"a", "b"}));
	EXPECT_EQ(out.rows, (std::vector<int>{0, 2}));
}

TEST_F(Cells, InconsistentInputAndUnknownColumnsThrow) {
	ARG beta;
	model.genParam("beta", beta);
	Triplets out;
	EXPECT_THROW(assemble({{{"a"}}}, {{""}}, {0}, {{{beta.code}}}, out), TARNException);  // no column for it
	EXPECT_THROW(assemble({{{"a"}, {"b"}}}, {{""}}, {0}, {{{x0}, {x0}}}, out), TARNException);  // np==np3
	EXPECT_THROW(assemble({{{"a"}}}, {{""}}, {0}, {{{x0}, {x0}}}, out), TARNException);        // np==np2
	EXPECT_THROW(assemble({{{"a", "b"}}}, {{""}}, {0}, {{{x0}}}, out), TARNException);         // nv==nv2
	EXPECT_TRUE(out.texts.empty());
}

TEST(NameAndIndex, SplitsAtTheLastUnderscore) {
	TARN model;
	const struct {
		const char* full;
		const char* name;
		const char* index;
	} cases[] = {{"c_h1_l2", "c_h1", "-2"}, {"k_0", "k", "0"}, {"y_f3", "y", "3"}, {"x_ss", "x", "inf"},
	             {"lam_U_f1", "lam_U", "1"}};
	for (const auto& c : cases) {
		std::string full = c.full, name, index;
		TARNInternals::getNameAndInd(model, full, name, index);
		EXPECT_EQ(name, c.name) << c.full;
		EXPECT_EQ(index, c.index) << c.full;
	}
}

// The pipeline of the entry point on a model text, writing into a fresh
// directory.
struct Pipeline {
	TARN model;
	std::string dir = tempDir();
	int conditions = -1;

	explicit Pipeline(const char* text) {
		int h = model.parse(text, "model.tarn");
		conditions = model.createFOC(model.createLagr(h));
		model.jacobian(conditions);
		EXPECT_EQ(model.error_text, "");
	}
	void write(const std::string& name) {
		model.wrapFOCToMatlab(conditions, dir, name);
		model.wrapJacobianToMatlab(conditions, dir, name);
	}
	std::string file(const std::string& name) { return readFile(dir + name); }
};

const char* small =
    "class {A}\n"
    "{\n"
    "  controls { c[]; };\n"
    "  Objective { U[] = log(c[]) + beta*E[](U[1]) : mu[]; U[]; };\n"
    "  constraints { c[] = w*h[-1] + e : lam[]; };\n"
    "  definitions { h[] = c[inf]^2; };\n"
    "  shocks { e ~ normal(0, 1); };\n"
    "};\n";

TEST(JacobianFiles, SmallModelMatchesGoldenFiles) {
	Pipeline run(small);
	run.write("small");
	EXPECT_EQ(run.model.error_text, "");
	EXPECT_EQ(run.file("small_JAC.m"), readFile(TARN_SOURCE_DIR "/tests/golden/small_JAC.m"));
	EXPECT_EQ(run.file("small_INFO.m"), readFile(TARN_SOURCE_DIR "/tests/golden/small_INFO.m"));
}

// The long sums of this model are differentiated as sums of terms; the golden
// files were written when every sum was differentiated node by node.
TEST(JacobianFiles, LongSumsMatchGoldenFiles) {
	const std::string text = readFile(TARN_SOURCE_DIR "/tests/models/long_sums.tarn");
	Pipeline run(text.c_str());
	run.write("long_sums");
	for (const char* file : {"long_sums_FOC.m", "long_sums_JAC.m", "long_sums_INFO.m"})
		EXPECT_EQ(run.file(file), readFile(std::string(TARN_SOURCE_DIR "/tests/golden/") + file)) << file;
}

TEST(JacobianFiles, IndicatorsOfBothListsOnceEachAscending) {
	// The equation's terms all stand under E[-1]; the shock entry adds E_0.
	Pipeline run("class {A} { definitions { E[-1](x[] - y[1]); }; shocks { e ~ normal(0, 1); }; };\n");
	run.write("m");
	std::string jac = run.file("m_JAC.m");
	EXPECT_NE(jac.find("\nE_l1 = data_E(1);\nE_0 = data_E(2);\n\n"), std::string::npos) << jac;
	EXPECT_NE(jac.find("data_EQ_ind = [...\n1\t1\tE_l1;\n1\t2\t(-E_l1);\n];\n"), std::string::npos) << jac;
	EXPECT_NE(jac.find("data_S_ind = [...\n1\t3\tE_0;\n];\n"), std::string::npos) << jac;
	EXPECT_NE(run.file("m_INFO.m").find("\nE_INFO = { -1 0 };\n"), std::string::npos);
}

TEST(JacobianFiles, EquationsWithoutDerivativesGiveAnEmptyList) {
	Pipeline run("class {A} { definitions { a - b; }; };\n");
	run.write("");  // an empty name gives the functions JAC and INFO
	std::string jac = run.file("JAC.m");
	EXPECT_EQ(jac.rfind("function [data_EQ, data_S] = JAC(data_params, data_vars, data_shocks, data_E)\n", 0), 0u);
	EXPECT_NE(jac.find("data_EQ_ind = [...\n];\n"), std::string::npos);
	EXPECT_EQ(run.file("INFO.m").rfind("function [p_INFO, v_INFO, s_INFO, E_INFO] = INFO()\n", 0), 0u);
}

TEST(JacobianFiles, UnwritableFilesAreReported) {
	Pipeline run(small);
	std::string missing = run.dir + "none/";
	run.model.wrapJacobianToMatlab(run.conditions, missing, "m");
	EXPECT_EQ(run.model.getError(), "file " + missing + "m_JAC.m could not be created\n");

	// A directory where the _INFO file should go.
	ASSERT_EQ(mkdir((run.dir + "m_INFO.m").c_str(), 0700), 0);
	run.model.wrapJacobianToMatlab(run.conditions, run.dir, "m");
	EXPECT_EQ(run.model.getError(), "file " + run.dir + "m_INFO.m could not be created\n");
	EXPECT_NE(run.file("m_JAC.m"), "");
}

TEST(JacobianFiles, FailedWritesAreReported) {
	// Beyond a file-size limit every write fails, as on a full disk; the limit
	// is set in a child process so that it binds nothing else.
	pid_t child = fork();
	ASSERT_GE(child, 0);
	if (child == 0) {
		signal(SIGXFSZ, SIG_IGN);
		rlimit limit{64, 64};
		setrlimit(RLIMIT_FSIZE, &limit);
		Pipeline run(small);
		run.write("m");
		bool reported = true;
		for (const char* file : {"m_FOC.m", "m_JAC.m", "m_INFO.m"})
			reported = reported &&
			           run.model.error_text.find(run.dir + file + " could not be written\n") != std::string::npos;
		_exit(reported ? 0 : 1);
	}
	int status = 0;
	ASSERT_EQ(waitpid(child, &status, 0), child);
	EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(JacobianFiles, MissingColumnEndsTheWriting) {
	Pipeline run(small);
	run.model.parseInfo = CParseInfo();  // no variable has a column now
	run.model.wrapJacobianToMatlab(run.conditions, run.dir, "m");
	const std::string line = "internal error during wrapping to Matlab\n";
	EXPECT_EQ(run.model.error_text.rfind(line, 0), 0u);
	EXPECT_GT(run.model.error_text.size(), line.size());  // the tree follows
	EXPECT_EQ(access((run.dir + "m_JAC.m").c_str(), F_OK), -1);

	// tarn_compile's message keeps to the line.
	run.model.error_text.clear();
	run.model.treeInInternalErrors = false;
	run.model.wrapJacobianToMatlab(run.conditions, run.dir, "m");
	EXPECT_EQ(run.model.error_text, line);
}

TEST(JacobianFiles, ImproperHandle) {
	TARN model;
	model.wrapJacobianToMatlab(7, "", "m");
	EXPECT_EQ(model.error_text, "improper handle\n");
}

}  // namespace
