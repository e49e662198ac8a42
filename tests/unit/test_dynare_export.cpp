// The Dynare export through tarn_compile: the syntax of time indices,
// expectations and functions in the exported model, and the errors for what
// Dynare cannot be given. Dynare itself runs the exports in tests/dynare/.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <unistd.h>

#include "tarn.h"
#include "TestFiles.h"

namespace {

std::string tempPath(const std::string& name) { return ::testing::TempDir() + "dynare_export_" + name; }

bool exists(const std::string& path) { return std::ifstream(path).good(); }

// A household whose definitions hold `definitions`, with the shock `shock`.
std::string household(const std::string& definitions, const std::string& shock = "eps ~ normal(0, sigma)") {
	return "class {household}\n"
	       "{\n"
	       "  controls { c[], k[]; };\n"
	       "  Objective { U[] = log(c[]) + beta*E[](U[1]) : lam_U[]; U[]; };\n"
	       "  constraints { c[] + k[] = z[]*k[-1]^alpha + (1-delta)*k[-1] : lam[]; };\n"
	       "  definitions { log(z[]) = rho*log(z[-1]) + eps; " + definitions + " };\n"
	       "  shocks { " + shock + "; };\n"
	       "};\n";
}

struct Export {
	int status;
	std::string error;
	std::string out;
};

Export compile(const std::string& name, const std::string& text) {
	const std::string model = tempPath(name + ".tarn");
	std::ofstream(model, std::ios::binary) << text;
	Export e{0, "", tempPath(name)};
	for (const char* suffix : {"_FOC.m", "_JAC.m", "_INFO.m", "_dynare.mod", "_dynare_shocks.mod"})
		unlink((e.out + suffix).c_str());
	e.status = tarn_compile(model.c_str(), e.out.c_str(), TARN_DYNARE);
	e.error = getError();
	return e;
}

TEST(DynareExport, TimeIndicesExpectationsAndFunctionsInDynareSyntax) {
	Export e = compile("syntax", household("m[] = E[-1](c[]) + z[inf] + k[-2] + E[](c[1]) + cot(c[]) + acosh(1+c[]);"
	                                       " g[] = gamma(c[]) + psi(c[]) + psi(1, c[]);"));
	ASSERT_EQ(e.error, "");
	ASSERT_EQ(e.status, 1);
	const std::string mod = readFile(e.out + "_dynare.mod");
	for (const char* text : {"m = (((((EXPECTATION(-1)(c)+steady_state(z))+k(-2))+c(1))+(1/tan(c)))"
	                         "+log((1+c)+sqrt((1+c)^2-1)));\n",
	                         "g = ((gamma(c)+psi(0,c))+psi(1,c));\n", "external_function(name=gamma, nargs=1);\n",
	                         "external_function(name=psi, nargs=2);\n", "var U c g k lam m z;\n",
	                         "[name='household: FOC k', class='household', kind='foc', control='k']\n"
	                         "(-lam) - (beta*(lam(1)*(-((z(1)*(alpha*(k^(alpha-1))))+(1-delta))))) = 0;\n"})
		EXPECT_NE(mod.find(text), std::string::npos) << text << "\nnot in\n" << mod;
	// The objective multiplier and its own condition have left the model.
	EXPECT_EQ(mod.find("lam_U("), std::string::npos) << mod;
	EXPECT_EQ(mod.find("FOC U"), std::string::npos) << mod;
	EXPECT_EQ(readFile(e.out + "_dynare_shocks.mod"),
	          "// The shocks of " + tempPath("syntax.tarn") + " for Dynare, written by TARN.\n"
	          "shocks;\nvar eps; stderr sigma;\nend;\n");
}

// A chain of operations prints with one pair of parentheses per operation
// that stays; the identities of one and zero drop an operation anywhere in
// the chain, at its start (1*c) as in its middle (+0).
TEST(DynareExport, IdentitiesOfOneAndZeroInsideChains) {
	Export e = compile("identities", household("m[] = 0 + c[] + 0 - 0 + k[-1]*1/1^1 - c[1];"
	                                           " n[] = 1*c[]*k[]*1 + (0 + 0) + 0*c[] - (c[]-0); q[] = 1*1*1*1;"));
	ASSERT_EQ(e.error, "");
	const std::string mod = readFile(e.out + "_dynare.mod");
	for (const char* text : {"\nm = ((c+k(-1))-c(1));\n", "\nn = (((c*k)+(0*c))-c);\n", "\nq = 1;\n"})
		EXPECT_NE(mod.find(text), std::string::npos) << text << "\nnot in\n" << mod;
}

// When the objective's condition does not give g = mu[0]/mu[-1] explicitly,
// mu[k]/mu[0] is a product of the ratio variable g over the periods between:
// g(1)*g(2) for k = 2. The condition of U, divided by mu[-2], is linear in
// g, which starts at 1; the model without shocks has no shocks block.
TEST(DynareExport, RatioVariableSpansSeveralPeriods) {
	Export e = compile("ratio", "class {household}\n{\n  controls { c[], k[]; };\n"
	                            "  Objective { U[] = log(c[] - h*c[-2]) + beta*E[](U[2]) : lam_U[]; U[]; };\n"
	                            "  constraints { c[] + k[] = k[-1]^alpha : lam[]; };\n};\n");
	ASSERT_EQ(e.error, "");
	const std::string mod = readFile(e.out + "_dynare.mod");
	for (const char* text : {"var U c k lam lam_U_ratio;\n",
	                         "(-((-(1/(c-(h*c(-2)))))+lam)) - "
	                         "((lam_U_ratio(1)*lam_U_ratio(2))*(-((1/(c(2)-(h*c)))*(-h)))) = 0;\n",
	                         "(-lam) - (lam_U_ratio(1)*(lam(1)*(-(alpha*(k^(alpha-1)))))) = 0;\n",
	                         "[name='household: FOC U', class='household', kind='foc', control='U']\n"
	                         "(-(lam_U_ratio(-1)*lam_U_ratio)) + beta = 0;\nend;\n"
	                         "initval;\n  lam_U_ratio = 1;\nend;\n"})
		EXPECT_NE(mod.find(text), std::string::npos) << text << "\nnot in\n" << mod;
	EXPECT_EQ(readFile(e.out + "_dynare_shocks.mod"),
	          "// The shocks of " + tempPath("ratio.tarn") + " for Dynare, written by TARN.\n");
}

// varexo and the shocks block follow the declarations: class by class, each
// block in its order, a local shock once per instance in the postfixes'.
TEST(DynareExport, ShocksInTheOrderOfTheirDeclarations) {
	Export e = compile("order", "class {A} { definitions { x[] = zz + aa; };\n"
	                            "  shocks { zz ~ normal(0, s); aa ~ normal(0, 2*s); }; };\n"
	                            "class {B} { definitions { y[] = e; }; shocks { e ~ normal(0, s); };\n"
	                            "  postfix { p2, p1; }; locals { y[], e; }; };\n");
	ASSERT_EQ(e.error, "");
	EXPECT_NE(readFile(e.out + "_dynare.mod").find("\nvarexo zz aa e_p2 e_p1;\n"), std::string::npos);
	const std::string shocks = readFile(e.out + "_dynare_shocks.mod");
	EXPECT_NE(shocks.find("shocks;\nvar zz; stderr s;\nvar aa; stderr (2*s);\n"
	                      "var e_p2; stderr s;\nvar e_p1; stderr s;\nend;\n"),
	          std::string::npos)
	    << shocks;
}

// Every file of `dir` by name, with its bytes.
std::map<std::string, std::string> folder(const std::string& dir) {
	std::map<std::string, std::string> files;
	for (const std::string& name : entries(dir)) files[name] = readFile(dir + name);
	return files;
}

// What cannot be exported is an error at its line, and the compile writes
// nothing: the files of an earlier compile into the same output, its Dynare
// export's among them, stay as they were.
TEST(DynareExport, WhatDynareCannotExpressIsAnErrorAtItsLine) {
	struct Case {
		const char* name;
		std::string text;
		std::string message;
	};
	const Case cases[] = {
	    {"multiplier", household("m[] = lam_U[];"),
	     ":6: Dynare export: household: definition m: the objective multiplier lam_U stands outside the first-order "
	     "conditions it scales; it has no level that Dynare could use\n"},
	    {"uniform", household("", "eps ~ uniform(0, sigma)"),
	     ":7: Dynare export: shock eps: the distribution uniform has no counterpart in Dynare; normal(0, sd) has\n"},
	    {"mean", household("", "eps ~ normal(mu, sigma)"),
	     ":7: Dynare export: shock eps: normal(mean, sd) with a mean other than 0 has no counterpart in Dynare\n"},
	    {"zeta", household("m[] = zeta(c[]);"),
	     ":6: Dynare export: household: definition m: function zeta cannot be exported to Dynare: Dynare does not "
	     "know it and MATLAB has it only in a toolbox\n"},
	    {"clash", household("m[] = beta(c[], 2);"),
	     ": Dynare export: the function beta must be declared to Dynare, but the model has a symbol of the same "
	     "name\n"},
	    {"constant",
	     "class {h}\n{\n  controls { x[]; };\n  Objective { U[] = x[] + beta*E[](U[1]) : mu[]; U[]; };\n};\n",
	     ":3: Dynare export: h: FOC x: the equation holds no variable\n"},
	};
	const unsigned options = TARN_DYNARE | TARN_MODEL_FILE;
	for (const Case& c : cases) {
		ScratchDir scratch(std::string("refused_") + c.name);
		const std::string earlier = scratch.dir + "earlier.tarn", model = scratch.dir + c.name + ".tarn";
		const std::string out = scratch.dir + "m";
		std::ofstream(earlier, std::ios::binary) << household("");
		std::ofstream(model, std::ios::binary) << c.text;
		ASSERT_EQ(tarn_compile(earlier.c_str(), out.c_str(), options), 1) << getError();
		const std::map<std::string, std::string> before = folder(scratch.dir);
		ASSERT_EQ(before.size(), 12u);
		EXPECT_EQ(tarn_compile(model.c_str(), out.c_str(), options), 0) << c.name;
		EXPECT_EQ(getError(), model + c.message) << c.name;
		EXPECT_EQ(folder(scratch.dir), before) << c.name;
	}
}

// A name that Dynare rejects in the role it has in the export is an error
// where the model text first writes it, whatever its case; a word in a role
// Dynare takes it in (sigma_e as a variable, M_ as a shock, mean as a
// model-local variable) is none.
TEST(DynareExport, NamesThatDynareRejectsAreErrorsWhereFirstWritten) {
	auto renamed = [](const std::string& text, const std::string& from, const std::string& to) {
		return std::regex_replace(text, std::regex("\\b" + from + "\\b"), to);
	};
	const std::string model = household("");
	const std::string postfixed = model.substr(0, model.size() - 3) + "  postfix { e; };\n  locals { sigma; };\n};\n";
	const std::string calibrated = "parameters { theta = 0.3 : k[inf] = 10; phi = theta/2; };\n" +
	                               renamed(model, "alpha", "theta");
	auto word = [](const std::string& at, const std::string& name) {
		return at + ": Dynare export: the name " + name + " is a word of Dynare's language; rename it\n";
	};
	struct Case {
		const char* name;
		std::string text;
		std::string message;
	};
	const Case cases[] = {
	    {"control", renamed(model, "k", "periods"), word(":3:19", "periods")},
	    {"objective", renamed(model, "U", "Block"), word(":4:15", "Block")},
	    {"multiplier", renamed(model, "lam", "irf"), word(":5:65", "irf")},
	    {"shock", renamed(model, "eps", "dates"), word(":6:45", "dates")},
	    {"parameter", renamed(model, "rho", "sigma_e"), word(":6:28", "sigma_e")},
	    {"postfixed", postfixed, word(":7:28", "sigma_e")},
	    {"block", "parameters { default = 0.1; delta = default/4; };\n" + model, word(":1:14", "default")},
	    {"calibrated", renamed(calibrated, "theta", "order"), word(":1:14", "order")},
	    {"local", renamed(calibrated, "phi", "values"), word(":1:41", "values")},
	    {"workspace", renamed(model, "delta", "oo_"),
	     ":5:50: Dynare export: the name oo_ cannot be a parameter: Dynare makes every parameter a MATLAB variable "
	     "of its name, and oo_ is taken there; rename it\n"},
	    {"two", renamed(renamed(model, "z", "values"), "beta", "cutoff"),
	     word(":4:32", "cutoff") + word(":5:29", "values")},
	    {"variable_word", renamed(model, "c", "sigma_e"), ""},
	    {"shock_workspace", renamed(model, "eps", "M_"), ""},
	    {"calibrated_word", renamed(renamed(calibrated, "theta", "sigma_e"), "phi", "mean"), ""},
	};
	for (const Case& c : cases) {
		Export e = compile(std::string("name_") + c.name, c.text);
		if (c.message.empty()) {
			EXPECT_EQ(e.error, "") << c.name;
			EXPECT_TRUE(exists(e.out + "_dynare.mod")) << c.name;
			continue;
		}
		EXPECT_EQ(e.status, 0) << c.name;
		const std::string path = tempPath(std::string("name_") + c.name + ".tarn");
		EXPECT_EQ(e.error, path + std::regex_replace(c.message, std::regex("\n:"), "\n" + path + ":")) << c.name;
		EXPECT_FALSE(exists(e.out + "_FOC.m")) << c.name;
		EXPECT_FALSE(exists(e.out + "_dynare.mod")) << c.name;
	}
}

// The names of Dynare's functions, words, constants and structures, and of
// the functions its driver calls, as a parameter and as a variable: each is
// refused where Dynare fails on it (tests/dynare/check_dynare_rejects.m
// shows that it does), and with the export requested a check of the model
// warns about it (an error when strict) and writes nothing.
TEST(DynareExport, FunctionsKeywordsAndDriverNamesAreRefusedAndTheCheckWarns) {
	auto renamed = [](const std::string& text, const std::string& from, const std::string& to) {
		return std::regex_replace(text, std::regex("\\b" + from + "\\b"), to);
	};
	const std::string model = household("");
	const std::string word = " is a word of Dynare's language; rename it\n";
	auto taken = [](const std::string& name) {
		return " cannot be a parameter: Dynare makes every parameter a MATLAB variable of its name, and " + name +
		       " is taken there; rename it\n";
	};
	const struct {
		const char* name;
		std::string asParameter, asVariable;  // what follows "the name X"; empty: exported
	} cases[] = {
	    {"exp", word, word},     {"log", word, word},          {"sqrt", word, word},
	    {"max", word, word},     {"normcdf", word, word},      {"var", word, word},
	    {"end", word, word},     {"steady_state", word, word}, {"EXPECTATION", word, word},
	    {"nan", word, word},     {"Inf", word, word},          {"model", word, ""},
	    {"M_", taken("M_"), ""}, {"oo_", taken("oo_"), ""},    {"options_", taken("options_"), ""},
	    {"disp", taken("disp"), ""}, {"toc", taken("toc"), ""}, {"exist", taken("exist"), ""},
	};
	for (const auto& c : cases) {
		const std::string name = c.name;
		for (const auto& [role, renaming, at, message] :
		     {std::make_tuple("parameter", "delta", ":5:50: ", c.asParameter),
		      std::make_tuple("variable", "c", ":3:14: ", c.asVariable)}) {
			SCOPED_TRACE(name + " as a " + role);
			const std::string text = renamed(model, renaming, name);
			Export e = compile(std::string("refused_") + role + "_" + name, text);
			const std::string path = tempPath(std::string("refused_") + role + "_" + name + ".tarn");
			EXPECT_EQ(e.error, message.empty() ? "" : path + at + "Dynare export: the name " + name + message);
			EXPECT_EQ(exists(e.out + "_dynare.mod"), message.empty());

			const std::string checked = tempPath(std::string("checked_") + role + "_" + name + ".tarn");
			std::ofstream(checked, std::ios::binary) << text;
			const std::string finding = message.empty() ? "" : checked + at + "%s: Dynare export: the name " + name +
			                                                       message;
			auto expected = [&finding](const char* kind) {
				return std::regex_replace(finding, std::regex("%s"), kind);
			};
			EXPECT_EQ(tarn_compile(checked.c_str(), nullptr, TARN_CHECK_ONLY | TARN_DYNARE), 1);
			EXPECT_EQ(std::string(getWarning()), expected("warning"));
			EXPECT_EQ(tarn_compile(checked.c_str(), nullptr, TARN_CHECK_ONLY | TARN_STRICT | TARN_DYNARE),
			          message.empty() ? 1 : 0);
			EXPECT_EQ(std::string(getError()), expected("error"));
			EXPECT_EQ(tarn_compile(checked.c_str(), nullptr, TARN_CHECK_ONLY), 1);
			EXPECT_EQ(std::string(getWarning()), "");
		}
	}
}

}  // namespace

// A level that cancels from every equation of the steady state (at any
// index, in a difference, a ratio, a log or a power of a ratio) is held at
// its initial value by the static version of the equation that loses it,
// whose dynamic version is the equation itself; without an initial value
// at 1, with a warning. A level that another equation holds (w = p + y) is
// still the one left, and a variable whose terms do not cancel (rho*x[-1],
// beta*U[1], the household's conditions) is held by nothing.
TEST(DynareExport, UnitRootLevelsAreHeldInTheStaticModelOnly) {
	const std::string inflation = "pi[] = rho*pi[-1] + e; ";
	auto model = [](const std::string& initial, const std::string& definitions) {
		return initial + "class {m}\n{\n  definitions { " + definitions +
		       " };\n  shocks { e ~ normal(0, s); };\n};\n";
	};
	auto pair = [](const std::string& label, const std::string& level, const std::string& dynamic) {
		const std::string tags = "name='m: definition " + label + "', class='m', kind='definition']\n";
		return "[static, " + tags + level + ";\n[dynamic, " + tags + dynamic + ";\n";
	};
	struct Case {
		const char* name;
		std::string text;
		std::string expected;  // in the model block; empty: no static equation at all
		std::string warning;
	};
	const Case cases[] = {
	    {"difference", model("initial { p = 2; };\n", inflation + "pi[] = p[] - p[-1];"),
	     pair("pi (2)", "p = 2", "pi = (p-p(-1))"), ""},
	    {"ratio", model("initial { P = 1.5; };\n", inflation + "P[]/P[-1] = exp(pi[]);"),
	     pair("P", "P = 1.5", "(P/P(-1)) = exp(pi)"), ""},
	    {"log_power", model("initial { P = 3; };\n", inflation + "pi[] = log((P[]/P[-1])^2) + 0*P[inf];"),
	     pair("pi (2)", "P = 3", "pi = (log(((P/P(-1))^2))+(0*steady_state(P)))"), ""},
	    {"wage", model("", inflation + "p[] = p[-1] + pi[]; w[] = p[] + pi[];"),
	     pair("p", "p = 1", "p = (p(-1)+pi)"),
	     ":3:40: Dynare export: no equation of the steady state determines p (a unit root): Dynare's steady "
	     "state holds it at 1; give its level in the initial block\n"},
	    {"stationary", model("", "x[] = rho*x[-1] + e; y[] = x[] - 0.5*x[-1];"), "", ""},
	    {"household", household(""), "", ""},
	};
	for (const Case& c : cases) {
		Export e = compile(std::string("level_") + c.name, c.text);
		ASSERT_EQ(e.error, "") << c.name;
		const std::string mod = readFile(e.out + "_dynare.mod");
		if (c.expected.empty())
			EXPECT_EQ(mod.find("[static"), std::string::npos) << c.name << "\n" << mod;
		else
			EXPECT_NE(mod.find(c.expected), std::string::npos) << c.name << "\n" << c.expected << "not in\n" << mod;
		EXPECT_EQ(std::string(getWarning()),
		          c.warning.empty() ? "" : tempPath(std::string("level_") + c.name + ".tarn") + c.warning)
		    << c.name;
	}
}
