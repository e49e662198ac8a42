#ifndef TARN_TEST_DIFF_FIXTURE_H
#define TARN_TEST_DIFF_FIXTURE_H

// A model object with the options every caller of the engine uses, the
// arguments to differentiate by, and the numeric check of a derivative.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CDiff.h"
#include "TARN.h"
#include "TARNInternals.h"
#include "TreeBuilder.h"
#include "TreeEval.h"

class DiffTest : public ::testing::Test {
protected:
	TARN tarn;
	COptions opt;

	DiffTest() { opt.opt_diff.isSimple = true; }
	// The trees are not registered, so the pools are emptied here.
	void TearDown() override { (new Tree(TARNTokenTypes::ID, "pools"))->deleteAll(); }

	ARG argVar(const char* name, int_or_inf index = 0) {
		ARG a;
		tarn.genVar(name, index, a);
		return a;
	}
	ARG argPar(const char* name) {
		ARG a;
		tarn.genParam(name, a);
		return a;
	}
	ARG argShock(const char* name) {
		ARG a;
		tarn.genShock(name, a);
		return a;
	}

	Tree* derive(Tree* f, ARG a) {
		TARNInternals::differentiate(tarn, f, a, opt);
		return f->getDiffTree(a);
	}

	// Differentiates f by `a` and compares the recorded derivative, evaluated
	// at `values`, with a central difference of f in the value named `key`.
	void expectNumericDerivative(Tree* f, ARG a, const std::string& key, const te::Values& values) {
		const double recorded = te::eval(derive(f, a), values);
		const double numeric = te::centralDifference(f, values, key);
		EXPECT_TRUE(std::isfinite(recorded)) << tb::show(f) << " by " << key;
		EXPECT_NEAR(recorded, numeric, 1e-6 * std::fmax(1.0, std::fabs(numeric)))
		    << tb::show(f) << " by " << key << ": " << tb::show(f->getDiffTree(a));
	}
};

#endif
