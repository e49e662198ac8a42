// The matching of equations to unknowns against every matching of small
// systems, enumerated: that enumeration is the oracle.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <vector>

#include "structuralAnalysis.h"

namespace {

using structure::Incidence;
using structure::Matching;
using structure::unmatched;

// Every matching of the system, as a column (or unmatched) per row.
void everyMatching(const Incidence& s, const std::function<void(const std::vector<int>&)>& visit) {
	// One buffer serves the whole enumeration: visit sees it by reference in the middle of the
	// recursion, so a caller must read or copy it before returning.
	std::vector<int> columnOfRow(s.rows.size(), unmatched);
	std::vector<bool> taken(s.columns, false);
	// Leaves the row unmatched first, then tries each free column of it. For the rows {0,1} and
	// {1} this visits five matchings: three with row 1 unmatched and two with row 1 on column 1. A
	// std::function is used because the lambda has to call itself.
	std::function<void(size_t)> extend = [&](size_t row) {
		if (row == s.rows.size()) return visit(columnOfRow);
		extend(row + 1);
		for (size_t c : s.rows[row]) {
			if (taken[c]) continue;
			taken[c] = true;
			columnOfRow[row] = static_cast<int>(c);
			extend(row + 1);
			// Both marks are undone before the next column is tried; otherwise later branches
			// would find this column taken.
			columnOfRow[row] = unmatched;
			taken[c] = false;
		}
	};
	extend(0);
}

size_t sizeOf(const std::vector<int>& columnOfRow) {
	return static_cast<size_t>(
	    std::count_if(columnOfRow.begin(), columnOfRow.end(), [](int c) { return c != unmatched; }));
}

size_t preferredCovered(const std::vector<int>& columnOfRow, const std::vector<bool>& preferred) {
	size_t n = 0;
	// The test for unmatched comes first, so that the marker is never used as an index.
	for (int c : columnOfRow) n += c != unmatched && preferred[static_cast<size_t>(c)];
	return n;
}

Incidence randomSystem(std::mt19937& random) {
	Incidence s;
	// At most six rows and six columns: even if every row holds every column there are only 13327
	// matchings, so enumerating them twice a trial stays cheap.
	s.columns = 1 + random() % 6;
	s.rows.resize(1 + random() % 6);
	// Columns enter a row in ascending order and once each, with a chance of about 2 in 5. A row
	// may stay empty and a column may appear in no row.
	for (std::vector<size_t>& row : s.rows)
		for (size_t c = 0; c < s.columns; ++c)
			if (random() % 5 < 2) row.push_back(c);
	return s;
}

TEST(StructuralAnalysis, MatchesAsManyRowsAndPreferredColumnsAsAnyMatching) {
	// The fixed seed makes a failing trial number reproducible. The draws use the generator
	// directly because the standard fixes its output, but not that of the distributions.
	std::mt19937 random(20240522);
	for (int trial = 0; trial < 400; ++trial) {
		const Incidence s = randomSystem(random);
		std::vector<bool> preferred(s.columns);
		for (size_t c = 0; c < s.columns; ++c) preferred[c] = random() % 2;
		// Suggestions are deliberately unchecked: one may name a column its row does not hold, and
		// two rows may suggest the same column.
		std::vector<int> suggested(s.rows.size(), unmatched);
		for (int& c : suggested)
			if (random() % 2) c = static_cast<int>(random() % s.columns);
		// A suggested column counts as preferred.
		std::vector<bool> counted = preferred;
		for (int c : suggested)
			if (c != unmatched) counted[static_cast<size_t>(c)] = true;

		size_t largest = 0, mostPreferred = 0;
		std::set<size_t> leftBySome;
		// Both maxima are taken independently over all matchings. One matching can still reach
		// both, since enlarging a matching along an augmenting path uncovers no column it already
		// covers.
		everyMatching(s, [&](const std::vector<int>& m) {
			largest = std::max(largest, sizeOf(m));
			mostPreferred = std::max(mostPreferred, preferredCovered(m, counted));
		});
		// A second pass is needed because the filter on size relies on the final value of largest.
		// It collects the union of the columns that the largest matchings leave uncovered.
		everyMatching(s, [&](const std::vector<int>& m) {
			if (sizeOf(m) < largest) return;
			std::vector<bool> covered(s.columns, false);
			for (int c : m)
				if (c != unmatched) covered[static_cast<size_t>(c)] = true;
			for (size_t c = 0; c < s.columns; ++c)
				if (!covered[c]) leftBySome.insert(c);
		});

		const Matching m = structure::maximumMatching(s, suggested, preferred);
		for (size_t row = 0; row < s.rows.size(); ++row) {
			const int c = m.columnOfRow[row];
			if (c == unmatched) continue;
			EXPECT_NE(std::find(s.rows[row].begin(), s.rows[row].end(), static_cast<size_t>(c)), s.rows[row].end())
			    << "trial " << trial << ": row " << row << " matched to a column not in it";
			// The two directions of the result must describe the same pairs.
			EXPECT_EQ(m.rowOfColumn[static_cast<size_t>(c)], static_cast<int>(row)) << "trial " << trial;
		}
		EXPECT_EQ(sizeOf(m.columnOfRow), largest) << "trial " << trial;
		EXPECT_EQ(preferredCovered(m.columnOfRow, counted), mostPreferred) << "trial " << trial;
		// Each pair uses up one row and one column, so 5 rows with a largest matching of 3 leave 2
		// rows.
		EXPECT_EQ(m.unmatchedRows().size(), s.rows.size() - largest) << "trial " << trial;
		EXPECT_EQ(m.unmatchedColumns().size(), s.columns - largest) << "trial " << trial;
		// The answer may not depend on which largest matching the analysis starts from, hence the
		// comparison with the union over all of them.
		const std::vector<size_t> left = structure::columnsLeftByAnyMatching(s, m);
		EXPECT_EQ(std::set<size_t>(left.begin(), left.end()), leftBySome) << "trial " << trial;
	}
}

// A suggested pair stands when nothing needs its column; the other rows
// find theirs around it.
TEST(StructuralAnalysis, SuggestedPairsDecideWhatIsLeft) {
	// Row 0 may take either column; row 1 only column 1.
	const Incidence s{3, {{0, 1}, {1}}};
	// Row 0 keeps column 0 and row 1 takes column 1. Column 2 is in no row, so it is left whatever
	// is suggested.
	EXPECT_EQ(structure::maximumMatching(s, {0, unmatched}, {}).unmatchedColumns(), std::vector<size_t>{2});
	// Here the suggestion gives way: row 1 has only column 1, so row 0 moves to column 0 to keep
	// both rows matched.
	EXPECT_EQ(structure::maximumMatching(s, {1, unmatched}, {}).columnOfRow, (std::vector<int>{0, 1}));
	// Without suggestions, the preferred columns are covered first.
	const Incidence t{2, {{0, 1}}};
	// One row can cover only one of the two columns, so the one that is not preferred is left.
	EXPECT_EQ(structure::maximumMatching(t, {}, {false, true}).unmatchedColumns(), std::vector<size_t>{0});
	EXPECT_EQ(structure::maximumMatching(t, {}, {true, false}).unmatchedColumns(), std::vector<size_t>{1});
}

}  // namespace
