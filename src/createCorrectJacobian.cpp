// Turns the printed pieces of one equation's Jacobian into sparse triplets:
// each piece goes to the column of the symbol it differentiates, and pieces
// of one equation variant that fall on the same column are added up, in the
// order in which they come.

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "TARN.h"
#include "utils.h"

namespace {

// Guards the parallel lists, which are indexed together below: a length mismatch throws here
// instead of reading past an end.
void require(bool holds, const char* invariant) {
	if (!holds) throw TARNException(std::string("inconsistent Jacobian pieces (") + invariant + ")",
		                            "createCorrectJacobian");
}

}  // namespace

// Variables and shocks are sorted separately and the shocks appended, so every shock column
// follows all variable columns: with 3 variable columns, the second shock in sorted order gets
// column 4, counted from 0.
void TARN::buildJacobianColumns() {
	std::vector<std::string> columns, shocks;
	parseInfo.getVarsWithPostAndIndex(columns, false);
	parseInfo.getShocksWithPost(shocks);
	std::sort(columns.begin(), columns.end());
	std::sort(shocks.begin(), shocks.end());
	for (const std::string& shock : shocks) columns.push_back(shock + "_0");
	jacobianColumns.clear();
	// A repeated name still uses up its position, so the columns after it do not shift.
	for (size_t i = 0; i < columns.size(); ++i) jacobianColumns.emplace(columns[i], static_cast<int>(i));  // first wins
}

int TARN::jacobianColumn(int code, const std::string& post, Tree* locals) {
	// An empty map counts as not built, so clearing it is enough to force a rebuild.
	if (jacobianColumns.empty()) buildJacobianColumns();
	ARG arg;
	codes.genARG(code, arg);
	std::string name = arg.id;
	std::string suffix;
	utils::int2name(arg.index, suffix);
	// The postfix must go in before the index suffix, because the lookup needs the exact spelling
	// of the column names.
	if (!post.empty() && checkIfAdd(name, locals)) name += "_" + post;
	name += suffix;
	auto found = jacobianColumns.find(name);
	if (found == jacobianColumns.end()) throw TARNException("no Jacobian column named " + name, "createCorrectJacobian");
	return found->second;
}

// Resolves every piece's code to a column first and merges last, so a failed check or an unknown
// name throws before the output lists are touched.
void TARN::createCorrectJacobian(std::vector<std::vector<std::vector<std::string>>>& texts,
                                 std::vector<std::vector<std::string>>& posts, std::vector<Tree*>& locals,
                                 std::vector<int>& firstRows,
                                 std::vector<std::vector<std::vector<int>>>& pieceCodes,
                                 std::vector<std::string>& outTexts, std::vector<int>& outRows,
                                 std::vector<int>& outCols) {
	size_t sets = texts.size();
	require(posts.size() == sets && locals.size() == sets && firstRows.size() == sets &&
	            pieceCodes.size() == sets,
	        "one entry per piece set in every list");
	std::vector<std::vector<std::vector<int>>> columns(sets);
	for (size_t c = 0; c < sets; ++c) {
		require(texts[c].size() == pieceCodes[c].size(), "np==np2");
		require(texts[c].size() == posts[c].size(), "np==np3");
		for (size_t j = 0; j < texts[c].size(); ++j) {
			require(texts[c][j].size() == pieceCodes[c][j].size(), "nv==nv2");
			columns[c].emplace_back();
			for (int code : pieceCodes[c][j]) columns[c][j].push_back(jacobianColumn(code, posts[c][j], locals[c]));
		}
	}
	mergeJacobianPieces(texts, firstRows, columns, outTexts, outRows, outCols);
}

void TARN::mergeJacobianPieces(const std::vector<std::vector<std::vector<std::string>>>& texts,
                               const std::vector<int>& firstRows,
                               const std::vector<std::vector<std::vector<int>>>& columns,
                               std::vector<std::string>& outTexts, std::vector<int>& outRows,
                               std::vector<int>& outCols) {
	std::vector<std::string> E;
	std::vector<int> R, C;
	std::unordered_map<long long, size_t> cellEntry;  // (row, column) -> its position in E, R and C
	for (size_t c = 0; c < texts.size(); ++c)
		for (size_t j = 0; j < texts[c].size(); ++j)
			for (size_t v = 0; v < texts[c][j].size(); ++v) {
				int col = columns[c][j][v];
				// Sets with the same first row meet on the same rows: first row 5 and variant 2
				// give row 7.
				int row = firstRows[c] + static_cast<int>(j);
				// The row fills the upper 32 bits and the column the lower; the unsigned cast
				// keeps a negative column from spilling into the row. E.size() is the position a
				// new entry is about to take.
				auto cell = cellEntry.emplace((static_cast<long long>(row) << 32) | static_cast<unsigned>(col), E.size());
				if (!cell.second) {
					std::string& sum = E[cell.first->second];
					// Both sides are bracketed so that operators inside a piece keep their
					// grouping: a, b and c on one cell become ((a)+(b))+(c).
					sum = "(" + sum + ")+(" + texts[c][j][v] + ")";
				} else {
					E.push_back(texts[c][j][v]);
					R.push_back(row);
					C.push_back(col);
				}
			}
	// Results are appended, and cells are merged only within this call, not with triplets already
	// in the lists.
	outTexts.insert(outTexts.end(), E.begin(), E.end());
	outRows.insert(outRows.end(), R.begin(), R.end());
	outCols.insert(outCols.end(), C.begin(), C.end());
}
