// The temporaries of the generated files: what a compact file writes once,
// how it writes what is left, and that a file without the option is as it
// always was. The values of compact files are checked against the plain
// files in Octave (tests/octave/check_compact.m).

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "tarn.h"
#include "temporaries.h"

namespace {

using Language = Temporaries::Language;

struct Written {
	std::string definitions;
	std::vector<std::string> texts;
};

Written write(const std::vector<std::string>& texts, bool compact, Language language = Language::matlab) {
	Temporaries temporaries(language, compact);
	std::vector<size_t> handles;
	for (const std::string& t : texts) handles.push_back(temporaries.add(t));
	temporaries.decide();
	Written w{temporaries.definitions(), {}};
	for (size_t h : handles) w.texts.push_back(temporaries.text(h));
	return w;
}

std::string repeat(const std::string& s, int n) {
	std::string out;
	for (int i = 0; i < n; ++i) out += s;
	return out;
}

// The most parentheses open at once in a text.
int nesting(const std::string& s) {
	int depth = 0, most = 0;
	for (char c : s) {
		if (c == '(') most = std::max(most, ++depth);
		if (c == ')') --depth;
	}
	return most;
}

TEST(Temporaries, PlainTextsAreWrittenAsGiven) {
	const std::vector<std::string> texts = {"((p_a*exp((v_x_0+v_y_0)))+(p_a*exp((v_x_0+v_y_0))))",
	                                        "(-((1/v_c_0)*E_0))", "s_eps-0", "[not an expression"};
	const Written w = write(texts, false);
	EXPECT_EQ(w.definitions, "");
	EXPECT_EQ(w.texts, texts);
}

TEST(Temporaries, CompactTextsNeedOnlyTheirParentheses) {
	const struct {
		const char* given;
		const char* written;
	} cases[] = {
	    {"(((a+b)-c)+d)", "a+b-c+d"},
	    {"((a-b)-(c-d))", "a-b-(c-d)"},
	    {"(a+(b+c))", "a+(b+c)"},
	    {"((a+b)*c)", "(a+b)*c"},
	    {"(a*(b/c))", "a*(b/c)"},
	    {"(a+(b*c))", "a+b*c"},
	    {"((a*b)^c)", "(a*b)^c"},
	    {"(a^(b^c))", "a^(b^c)"},
	    {"((a^b)^c)", "(a^b)^c"},
	    {"(a*(b^2))", "a*b^2"},
	    {"(-(a+b))", "(-(a+b))"},
	    {"((-a)^2)", "(-a)^2"},
	    {"(a-(-b))", "a-(-b)"},
	    {"exp(-a)*2", "exp((-a))*2"},
	    {"-a^2", "(-(a^2))"},
	    {"-a*b", "(-a)*b"},
	    {"beta(p_a,(v_x_0+1))", "beta(p_a,v_x_0+1)"},
	    {"f()", "f()"},
	    {"1e-05*x", "1e-05*x"},
	    {"s_eps-0", "s_eps-0"},
	    {"[not an expression", "[not an expression"},
	};
	for (const auto& c : cases) {
		const Written w = write({c.given}, true);
		EXPECT_EQ(w.definitions, "") << c.given;
		EXPECT_EQ(w.texts[0], c.written) << c.given;
	}
}

// Rows of values, one per period: texts with element-wise operators read
// back as the same operations, and temporaries are written element-wise.
TEST(Temporaries, ElementWiseTextsStayElementWise) {
	const std::string part = "exp((v_x_0.*(p_alpha.^v_y_l1)))";
	const Written w = write({"((" + part + "./p_a)-v_c_0)", "(p_b.*" + part + ")", "(2.5.*v_c_0)"}, true,
	                        Language::matlabElementWise);
	EXPECT_EQ(w.definitions, "T1 = exp(v_x_0.*p_alpha.^v_y_l1);\n");
	EXPECT_EQ(w.texts, (std::vector<std::string>{"T1./p_a-v_c_0", "p_b.*T1", "2.5.*v_c_0"}));
}

// A part used in several places, long enough to be worth a name, is
// written once; a short one stays where it is used.
TEST(Temporaries, RepeatedPartsBecomeTemporaries) {
	const std::string part = "exp((v_x_0+(p_alpha*v_y_l1)))";
	const Written w = write({"(" + part + "*p_a)", "(p_b/" + part + ")", "(v_c_0*v_c_0)", "(v_c_0*v_c_0)"}, true);
	EXPECT_EQ(w.definitions, "T1 = exp(v_x_0+p_alpha*v_y_l1);\n");
	EXPECT_EQ(w.texts, (std::vector<std::string>{"T1*p_a", "p_b/T1", "v_c_0*v_c_0", "v_c_0*v_c_0"}));
}

// A chain longer than a statement takes is computed in pieces, each
// continuing the one before, in the chain's order.
TEST(Temporaries, LongChainsAreComputedInPieces) {
	const int n = 2 * Temporaries::chainPiece + 10;
	std::string sum = "x0";
	for (int i = 1; i <= n; ++i) sum = "(" + sum + "+x" + std::to_string(i) + ")";
	const Written w = write({sum}, true);
	std::string expected = "T1 = x0";
	for (int i = 1; i <= n; ++i) {
		if (i == Temporaries::chainPiece + 1) expected += ";\nT2 = T1";
		if (i == 2 * Temporaries::chainPiece + 1) expected += ";\n";
		if (i <= 2 * Temporaries::chainPiece) expected += "+x" + std::to_string(i);
	}
	EXPECT_EQ(w.definitions, expected);
	std::string rest = "T2";
	for (int i = 2 * Temporaries::chainPiece + 1; i <= n; ++i) rest += "+x" + std::to_string(i);
	EXPECT_EQ(w.texts[0], rest);
}

// Nesting beyond what MATLAB's parser takes moves inner parts into
// temporaries, for calls and for chains whose operators alternate.
TEST(Temporaries, NoStatementNestsTooDeep) {
	const int n = 5 * Temporaries::maxDepth;
	std::string alternating = "x";
	for (int i = 0; i < n; ++i) alternating = "((" + alternating + "+y)*z)";
	for (const std::string& deep : {repeat("exp(", n) + "x" + repeat(")", n), alternating}) {
		const Written w = write({deep}, true);
		std::istringstream statements(w.definitions);
		int count = 0;
		for (std::string line; std::getline(statements, line); ++count)
			EXPECT_LE(nesting(line), Temporaries::maxDepth) << line;
		EXPECT_GE(count, 4);
		EXPECT_LE(nesting(w.texts[0]), Temporaries::maxDepth);
	}
}

// In the Dynare export a lead or lag stays one word, an expectation on
// earlier information stays whole, and the temporaries are model-local
// variables.
TEST(Temporaries, DynareSyntax) {
	const std::string part = "(exp(z(-1))*k(-1)^alpha)";
	const Written w = write({"(c+" + part + ")", "(y-" + part + ")", "EXPECTATION(-1)((x(1)*c(1)))*(-(a+b))"}, true,
	                        Language::dynare);
	EXPECT_EQ(w.definitions, "#T1 = exp(z(-1))*k(-1)^alpha;\n");
	EXPECT_EQ(w.texts, (std::vector<std::string>{"c+T1", "y-T1", "EXPECTATION(-1)((x(1)*c(1)))*(-(a+b))"}));
}

// What a printer hands over as references: in plain mode a long chain of
// parts printed as texts, which becomes statements; the text around it
// stays as it is.
TEST(Temporaries, PlainChainsFromAPrinter) {
	Temporaries temporaries(Language::matlab, false);
	std::string chain = "(p_a*v_x_0)";
	const int n = 3 * Temporaries::chainPiece;
	for (int i = 0; i < n; ++i) chain = temporaries.operation('+', chain, "(p_b*v_y_" + std::to_string(i) + ")");
	const size_t row = temporaries.add("(v_s_0-" + chain + ")");
	temporaries.decide();
	std::istringstream statements(temporaries.definitions());
	int count = 0;
	for (std::string line; std::getline(statements, line); ++count)
		EXPECT_EQ(line.rfind("T" + std::to_string(count + 1) + " = ", 0), 0u) << line;
	EXPECT_EQ(count, 3);
	EXPECT_EQ(temporaries.text(row), "(v_s_0-T3)");
}

// The option, through the library and the driver: the plain files are those
// of parseFile, the compact ones smaller and with a temporary for the part
// the equation repeats.
TEST(Temporaries, CompactOptionOfTheLibraryAndTheDriver) {
	const ScratchDir scratch("compact-option");
	const std::string& dir = scratch.dir;
	std::string model = dir + "model.tarn";
	std::ofstream(model) << "class {a} { definitions { y[] = exp(x[-1]*p)*q + exp(x[-1]*p)*r + exp(x[-1]*p)*s; x[] = 1; }; };\n";
	for (const char* run : {"parsed", "plain", "compact", "driven"}) mkdir((dir + run).c_str(), 0700);
	std::string parsed = dir + "parsed/m";
	ASSERT_EQ(parseFile(&model[0], &parsed[0]), 1);
	ASSERT_EQ(tarn_compile(model.c_str(), (dir + "plain/m").c_str(), 0), 1) << getError();
	ASSERT_EQ(tarn_compile(model.c_str(), (dir + "compact/m").c_str(), TARN_COMPACT), 1) << getError();
	const std::string cli = std::string(TARN_CLI) + " --compact '" + model + "' '" + dir + "driven/m' 2>/dev/null";
	ASSERT_EQ(std::system(cli.c_str()), 0);
	for (const char* file : {"/m_FOC.m", "/m_JAC.m", "/m_INFO.m"}) {
		const std::string plain = readFile(dir + "plain" + file);
		const std::string compact = readFile(dir + "compact" + file);
		EXPECT_EQ(readFile(dir + "parsed" + file), plain) << file;
		EXPECT_EQ(readFile(dir + "driven" + file), compact) << file;
		if (std::string(file) == "/m_INFO.m") {
			EXPECT_EQ(compact, plain);
			continue;
		}
		EXPECT_EQ(plain.find("\nT1 = "), std::string::npos) << file;
		EXPECT_NE(compact.find("\nT1 = exp(v_x_l1*p_p)"), std::string::npos) << compact;
		EXPECT_LT(compact.size(), plain.size()) << file;
	}
}

}  // namespace
