// A maximum matching of equations to unknowns by augmenting paths: the
// suggested pairs first, then every row left is given a column along an
// alternating path, first through preferred columns only, then through all.
// An augmentation keeps every matched row and column matched, so the
// preferred columns the first round covers stay covered. The columns another
// maximum matching could leave are those an alternating path reaches.

#include "structuralAnalysis.h"

#include <utility>

namespace structure {

namespace {

class Matcher {
public:
	Matcher(const Incidence& system, Matching& m)
	    : system(system), m(m), visited(system.columns, 0) {}

	// Gives every unmatched row a column along an alternating path through
	// columns that `allowed` admits.
	template <class Allowed>
	void augmentAll(Allowed allowed) {
		++epoch;
		for (size_t row = 0; row < system.rows.size(); ++row)
			if (m.columnOfRow[row] == unmatched && augment(row, allowed)) ++epoch;
	}

private:
	const Incidence& system;
	Matching& m;
	// The epoch in which each column was last reached. A column reached by
	// a search that failed leads nowhere until the matching changes, so the
	// marks are kept until a search succeeds.
	std::vector<unsigned> visited;
	unsigned epoch = 0;

	struct Frame {
		size_t row;
		size_t next = 0;   // the next of the row's columns to try
		int through = -1;  // the column matched to `row` that led here
	};

	// A depth-first search for an alternating path from `root` to an
	// unmatched column, with a stack of its own: systems may be large.
	template <class Allowed>
	bool augment(size_t root, Allowed allowed) {
		std::vector<Frame> path{{root}};
		while (!path.empty()) {
			Frame& top = path.back();
			const std::vector<size_t>& columns = system.rows[top.row];
			if (top.next == columns.size()) {
				path.pop_back();
				continue;
			}
			const size_t column = columns[top.next++];
			if (!allowed(column) || visited[column] == epoch) continue;
			visited[column] = epoch;
			const int owner = m.rowOfColumn[column];
			if (owner != unmatched) {
				path.push_back({static_cast<size_t>(owner), 0, static_cast<int>(column)});
				continue;
			}
			// Each row on the path takes the column the next row gives up.
			int take = static_cast<int>(column);
			for (size_t k = path.size(); k-- > 0;) {
				m.columnOfRow[path[k].row] = take;
				m.rowOfColumn[static_cast<size_t>(take)] = static_cast<int>(path[k].row);
				take = path[k].through;
			}
			return true;
		}
		return false;
	}
};

std::vector<size_t> unmatchedOf(const std::vector<int>& partner) {
	std::vector<size_t> out;
	for (size_t i = 0; i < partner.size(); ++i)
		if (partner[i] == unmatched) out.push_back(i);
	return out;
}

}  // namespace

std::vector<size_t> Matching::unmatchedRows() const { return unmatchedOf(columnOfRow); }

std::vector<size_t> Matching::unmatchedColumns() const { return unmatchedOf(rowOfColumn); }

Matching maximumMatching(const Incidence& system, const std::vector<int>& suggested,
                         const std::vector<bool>& preferred) {
	Matching m;
	m.columnOfRow.assign(system.rows.size(), unmatched);
	m.rowOfColumn.assign(system.columns, unmatched);
	// A suggested column counts as preferred, so that a suggestion never
	// keeps a preferred column from being covered.
	std::vector<bool> first = preferred;
	first.resize(system.columns, false);
	for (size_t row = 0; row < system.rows.size() && row < suggested.size(); ++row) {
		const int column = suggested[row];
		if (column == unmatched || static_cast<size_t>(column) >= system.columns) continue;
		first[static_cast<size_t>(column)] = true;
		bool occurs = false;
		for (size_t c : system.rows[row]) occurs = occurs || c == static_cast<size_t>(column);
		if (occurs && m.rowOfColumn[static_cast<size_t>(column)] == unmatched) {
			m.columnOfRow[row] = column;
			m.rowOfColumn[static_cast<size_t>(column)] = static_cast<int>(row);
		}
	}
	Matcher matcher(system, m);
	matcher.augmentAll([&first](size_t column) { return first[column]; });
	matcher.augmentAll([](size_t) { return true; });
	return m;
}

// Freeing a column means giving its row the column the path came from; the
// path starts at an unmatched column, which its row takes.
std::vector<size_t> columnsLeftByAnyMatching(const Incidence& system, const Matching& m) {
	std::vector<std::vector<size_t>> rowsOf(system.columns);
	for (size_t row = 0; row < system.rows.size(); ++row)
		for (size_t column : system.rows[row]) rowsOf[column].push_back(row);
	std::vector<bool> reached(system.columns, false);
	std::vector<size_t> open = m.unmatchedColumns();
	for (size_t column : open) reached[column] = true;
	while (!open.empty()) {
		const size_t column = open.back();
		open.pop_back();
		for (size_t row : rowsOf[column]) {
			const int next = m.columnOfRow[row];
			if (next != unmatched && !reached[static_cast<size_t>(next)]) {
				reached[static_cast<size_t>(next)] = true;
				open.push_back(static_cast<size_t>(next));
			}
		}
	}
	std::vector<size_t> out;
	for (size_t column = 0; column < system.columns; ++column)
		if (reached[column]) out.push_back(column);
	return out;
}

}  // namespace structure
