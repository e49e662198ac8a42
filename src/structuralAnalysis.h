#ifndef TARN_STRUCTURALANALYSIS_H
#define TARN_STRUCTURALANALYSIS_H

#include <cstddef>
#include <vector>

// The structure of a system of equations: which unknowns occur in which
// equation, whatever the values. A maximum matching of equations to
// unknowns pairs as many equations as can be paired with an unknown each
// equation may determine; an unknown it leaves alone is one that no equation
// is left to determine, an equation it leaves alone is one too many.
namespace structure {

// The incidence of a system: for every equation (row) the unknowns
// (columns, from 0 to columns-1) that occur in it.
struct Incidence {
	size_t columns = 0;
	std::vector<std::vector<size_t>> rows;
};

constexpr int unmatched = -1;

struct Matching {
	std::vector<int> columnOfRow;  // unmatched for a row left over
	std::vector<int> rowOfColumn;  // unmatched for a column no row determines

	std::vector<size_t> unmatchedRows() const;
	std::vector<size_t> unmatchedColumns() const;
};

// A maximum matching that starts from `suggested` (a column for each row,
// or unmatched: pairs such as a condition and its control, kept wherever
// the column occurs in the row and no earlier row took it) and leaves as
// few of the `preferred` columns unmatched as any matching can (a suggested
// column counts as preferred).
// So when the system is short of equations, the unknowns left are the ones
// with no equation of their own, as far as the structure allows.
Matching maximumMatching(const Incidence& system, const std::vector<int>& suggested,
                         const std::vector<bool>& preferred);

// Where the matching is not the only maximum one: the columns that some
// maximum matching leaves unmatched, those reached from an unmatched column
// by an alternating path (a row it occurs in, that row's column, and so
// on). Ascending.
std::vector<size_t> columnsLeftByAnyMatching(const Incidence& system, const Matching& m);

}  // namespace structure

#endif
