#include "CWrapOutput.h"

#include <algorithm>
#include <iterator>

namespace {

// The period and shift of a term: the term is valid when it has an
// indicator and all its indicators agree on the shift. It may meet one
// indicator several times (a variable twice in a product, say) or the
// parts of a sum under different periods; it keeps the period met first.
bool singleShift(const CWrapOutput& term, int& period, int& shift) {
	if (term.E.empty() || term.E.size() != term.dT.size()) return false;
	for (size_t i = 1; i < term.dT.size(); ++i)
		if (term.dT[i] != term.dT[0]) return false;
	period = term.E[0];
	shift = term.dT[0];
	return true;
}

void append(std::vector<int>& to, const std::vector<int>& from) { to.insert(to.end(), from.begin(), from.end()); }

// Moves the terms of `from` into `to`: its separated terms when it already
// holds some (a nested sum), otherwise its own text as one term.
bool takeTerms(CWrapOutput& to, CWrapOutput& from) {
	bool valid = true;
	to.addPeriods(from.periods);
	if (!from.out_EQ.empty()) {
		to.out_EQ.insert(to.out_EQ.end(), from.out_EQ.begin(), from.out_EQ.end());
		to.out_E.insert(to.out_E.end(), from.out_E.begin(), from.out_E.end());
		to.out_dT.insert(to.out_dT.end(), from.out_dT.begin(), from.out_dT.end());
		from.out_EQ.clear();
		from.out_E.clear();
		from.out_dT.clear();
	} else {
		int period = 0;
		int shift = 0;
		valid = singleShift(from, period, shift);
		if (valid) {
			to.out_EQ.push_back(from.basic_EQ);
			to.out_E.push_back(period);
			to.out_dT.push_back(shift);
		}
	}
	from.basic_EQ.clear();
	from.E.clear();
	from.dT.clear();
	from.periods.clear();
	return valid;
}

}  // namespace

bool CWrapOutput::collect(CWrapOutput& out1, CWrapOutput& out2) {
	bool first = takeTerms(*this, out1);
	bool second = takeTerms(*this, out2);
	return first && second;
}

bool CWrapOutput::collect() {
	int period = 0;
	int shift = 0;
	if (!singleShift(*this, period, shift)) return false;
	out_EQ.push_back(basic_EQ);
	out_E.push_back(period);
	out_dT.push_back(shift);
	return true;
}

void CWrapOutput::collectOther(CWrapOutput& out) {
	if (!out.E.empty()) E.push_back(out.E.front());
	if (!out.dT.empty()) dT.push_back(out.dT.front());
	addPeriods(out.periods);
}

void CWrapOutput::addPeriods(const std::vector<int>& more) {
	std::vector<int> both;
	both.reserve(periods.size() + more.size());
	std::set_union(periods.begin(), periods.end(), more.begin(), more.end(), std::back_inserter(both));
	periods = std::move(both);
}

bool CWrapJacOutput::collect(CWrapOutput& out, std::string& post, Tree*& loc) {
	if (out.out_EQ.empty() && !out.collect()) return false;
	POST.push_back(post);
	out_EQ.push_back(out.out_EQ);
	out_dT.push_back(out.out_dT);
	append(out_E, out.periods);
	std::sort(out_E.begin(), out_E.end());
	out_E.erase(std::unique(out_E.begin(), out_E.end()), out_E.end());
	locals = loc;
	return true;
}
