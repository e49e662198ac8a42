#include <gtest/gtest.h>

#include "DiffFixture.h"

namespace {

using namespace tb;

class HigherOrder : public DiffTest {
protected:
	const te::Values point = {{"x[0]", 0.7}, {"y[0]", 1.9}, {"z[0]", -0.6}};

	// d, differentiated by the value `key`, against a central difference of d.
	void expectRecord(Tree* d, const ARG& by, const char* key) {
		Tree* record = d->getDiffTree(by.code);
		ASSERT_NE(record, nullptr) << tb::show(d) << " by " << key;
		EXPECT_NEAR(te::eval(record, point), te::centralDifference(d, point, key), 1e-6)
		    << tb::show(d) << " by " << key;
	}
};

// e = x^2*y + y*z with the codes x < y < z, first derivatives recorded as the
// Jacobian pass leaves them.
TEST_F(HigherOrder, RecordsAlongNonDecreasingCodes) {
	const ARG x = argVar("x"), y = argVar("y"), z = argVar("z");
	Tree* e = add(mul(pow(var("x"), num("2")), var("y")), mul(var("y"), var("z")));
	for (ARG a : {x, y, z}) derive(e, a);
	Tree* ex = e->getDiffTree(x.code);
	Tree* ey = e->getDiffTree(y.code);
	Tree* ez = e->getDiffTree(z.code);

	const int entries = CDiff::allocated();
	TARNInternals::diffExprHigher(tarn, e, 0);
	EXPECT_EQ(CDiff::allocated(), entries);

	TARNInternals::diffExprHigher(tarn, e, 2);
	expectRecord(ex, x, "x[0]");  // 2y
	expectRecord(ex, y, "y[0]");  // 2x
	EXPECT_EQ(ex->getDiffTree(z.code), nullptr);
	// Codes below an entry's own are not used: d(ey)/dx = 2x is not built,
	// nor d(ez)/dy = 1.
	EXPECT_EQ(ey->getDiffTree(x.code), nullptr);
	expectRecord(ey, z, "z[0]");  // 1
	EXPECT_EQ(ez->getDiffTree(y.code), nullptr);
	EXPECT_EQ(ez->pdiff, nullptr);

	// Third order, again from each second derivative's own code up.
	Tree* exx = ex->getDiffTree(x.code);
	Tree* exy = ex->getDiffTree(y.code);
	expectRecord(exx, y, "y[0]");  // 2
	EXPECT_EQ(exy->getDiffTree(x.code), nullptr);
}

TEST_F(HigherOrder, ImproperHandle) {
	const int entries = CDiff::allocated();
	tarn.diff_higher(-1, 1);
	tarn.diff_higher(0, 1);
	EXPECT_EQ(tarn.error_text, "improper handle\nimproper handle\n");
	EXPECT_EQ(CDiff::allocated(), entries);
}

}  // namespace
