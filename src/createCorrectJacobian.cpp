// Turns the printed pieces of one equation's Jacobian into sparse triplets:
// pieces of one equation variant that fall on the same column are added up,
// in the order in which they come.

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "TARN.h"
#include "utils.h"

namespace {

void require(bool holds, const char* invariant) {
	if (!holds) throw TARNException(std::string("inconsistent Jacobian pieces (") + invariant + ")",
		                            "createCorrectJacobian");
}

}  // namespace

void TARN::buildJacobianColumns() {
	std::vector<std::string> columns, shocks;
	parseInfo.getVarsWithPostAndIndex(columns, false);
	parseInfo.getShocksWithPost(shocks);
	std::sort(columns.begin(), columns.end());
	std::sort(shocks.begin(), shocks.end());
	for (const std::string& shock : shocks) columns.push_back(shock + "_0");
	jacobianColumns.clear();
	for (size_t i = 0; i < columns.size(); ++i) jacobianColumns.emplace(columns[i], static_cast<int>(i));  // first wins
}

void TARN::createCorrectJacobian(std::vector<std::vector<std::vector<std::string>>>& texts,
                                 std::vector<std::vector<std::string>>& posts, std::vector<Tree*>& locals,
                                 std::vector<int>& firstRows,
                                 std::vector<std::vector<std::vector<int>>>& pieceCodes,
                                 std::vector<std::string>& outTexts, std::vector<int>& outRows,
                                 std::vector<int>& outCols) {
	if (jacobianColumns.empty()) buildJacobianColumns();
	size_t sets = texts.size();
	require(posts.size() == sets && locals.size() == sets && firstRows.size() == sets &&
	            pieceCodes.size() == sets,
	        "one entry per piece set in every list");
	std::vector<std::string> E;
	std::vector<int> R, C;
	std::unordered_map<long long, size_t> cellEntry;  // (row, column) -> its position in E, R and C
	for (size_t c = 0; c < sets; ++c) {
		require(texts[c].size() == pieceCodes[c].size(), "np==np2");
		require(texts[c].size() == posts[c].size(), "np==np3");
		for (size_t j = 0; j < texts[c].size(); ++j) {
			require(texts[c][j].size() == pieceCodes[c][j].size(), "nv==nv2");
			for (size_t v = 0; v < texts[c][j].size(); ++v) {
				ARG arg;
				codes.genARG(pieceCodes[c][j][v], arg);
				std::string name = arg.id;
				std::string suffix;
				utils::int2name(arg.index, suffix);
				if (!posts[c][j].empty() && checkIfAdd(name, locals[c])) name += "_" + posts[c][j];
				name += suffix;
				auto found = jacobianColumns.find(name);
				if (found == jacobianColumns.end())
					throw TARNException("no Jacobian column named " + name, "createCorrectJacobian");
				int col = found->second;
				int row = firstRows[c] + static_cast<int>(j);

				auto cell = cellEntry.emplace((static_cast<long long>(row) << 32) | static_cast<unsigned>(col), E.size());
				if (!cell.second) {
					std::string& sum = E[cell.first->second];
					sum = "(" + sum + ")+(" + texts[c][j][v] + ")";
				} else {
					E.push_back(texts[c][j][v]);
					R.push_back(row);
					C.push_back(col);
				}
			}
		}
	}
	outTexts.insert(outTexts.end(), E.begin(), E.end());
	outRows.insert(outRows.end(), R.begin(), R.end());
	outCols.insert(outCols.end(), C.begin(), C.end());
}
