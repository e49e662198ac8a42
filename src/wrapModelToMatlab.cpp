// The _MODEL file: a MATLAB function returning the model description as one
// struct. Each struct array is written as a table, one line per element,
// of a cell array that struct() turns into a column; an empty one is struct('name', {}, ...).

#include <sstream>
#include <string>
#include <vector>

#include "TARN.h"
#include "generatedText.h"
#include "matlabText.h"

namespace {

// Renders a model description as MATLAB statements that fill the struct M field by field. Each
// list becomes rows of strings that are already MATLAB text, so quoting happens where a row is
// built: matlabLiteral for names, bare text for numbers and logicals. writeStructArray then pairs
// the columns with field names purely by position, which means a row and the field list passed
// beside it must change together. Everything gathers in one stream and is written in a single call
// at the end.
std::string row(const std::vector<int_or_inf>& indices) {
	std::string text = "[";
	for (size_t i = 0; i < indices.size(); ++i)
		text += (i ? " " : "") + (indices[i].isInt() ? std::to_string(indices[i].getInt()) : std::string("Inf"));
	return text + "]";
}

// The braces nest inside a row of the entries table, so the whole list takes one column there. An
// empty list becomes cell(1, 0), which keeps the shape of a row.
std::string cellRow(const std::vector<std::string>& texts) {
	if (texts.empty()) return "cell(1, 0)";
	std::string text = "{";
	for (size_t i = 0; i < texts.size(); ++i) text += (i ? ", " : "") + matlabLiteral(texts[i]);
	return text + "}";
}

// `target` = a column struct array with `fields`, one element per row of
// `cells` (the fields' values as MATLAB text).
void writeStructArray(std::ostringstream& m, const char* target, const std::vector<const char*>& fields,
                      const std::vector<std::vector<std::string>>& cells) {
	// An empty table has no columns, so entries(:, 1) would fail in MATLAB; the fields are
	// declared with {} instead and readers still find them.
	if (cells.empty()) {
		m << target << " = struct(";
		for (size_t f = 0; f < fields.size(); ++f) m << (f ? ", " : "") << "'" << fields[f] << "', {}";
		m << ");\n";
		return;
	}
	// Each table reuses the MATLAB variable entries, so its struct() call has to follow before the
	// next table is written.
	m << "entries = {...\n";
	for (const std::vector<std::string>& values : cells) {
		m << " ";
		for (size_t f = 0; f < values.size(); ++f) m << (f ? ", " : " ") << values[f];
		m << "\n";
	}
	m << "};\n" << target << " = struct(";
	// MATLAB columns count from one: field 0 reads entries(:, 1). The parentheses keep the column
	// a cell array, from which struct() makes one element per row.
	for (size_t f = 0; f < fields.size(); ++f)
		m << (f ? ", " : "") << "'" << fields[f] << "', entries(:, " << f + 1 << ")";
	m << ");\n";
}

// The fields of the parameters and initial blocks.
void writeParameterFields(std::ostringstream& m, const ModelDescription& model) {
	std::vector<std::vector<std::string>> cells;
	// The value goes in unquoted and so must already be valid MATLAB, while the definition is
	// quoted and stays plain text.
	for (const DescribedParameter& p : model.parameters)
		cells.push_back({matlabLiteral(p.name), matlabLiteral(parameterKindName(p.kind)), p.value, p.used ? "true" : "false",
		                 std::to_string(p.line), matlabLiteral(p.definition)});
	writeStructArray(m, "M.parameters", {"name", "kind", "value", "used", "line", "definition"}, cells);

	cells.clear();
	for (const DescribedCalibration& c : model.calibration)
		cells.push_back({matlabLiteral(c.parameter), matlabLiteral(c.target), std::to_string(c.line)});
	writeStructArray(m, "M.calibration", {"parameter", "target", "line"}, cells);

	cells.clear();
	for (const DescribedCorrelation& c : model.correlations)
		cells.push_back({matlabLiteral(c.first), matlabLiteral(c.second), numberText(c.value), std::to_string(c.line)});
	writeStructArray(m, "M.correlations", {"first", "second", "value", "line"}, cells);

	// The empty struct comes first so that M.initial exists even when the model gives no initial
	// values. Names and values are written raw, so a name must be a valid MATLAB field name.
	m << "M.initial = struct();\n";
	for (const DescribedInitial& i : model.initial) m << "M.initial." << i.name << " = " << i.value << ";\n";
}

}  // namespace

void TARN::wrapModelToMatlab(const ModelDescription& model, const std::string& source, std::string prefix,
                             std::string name, const std::vector<COutputSet::Digest>& set) {
	std::string function = name.empty() ? "MODEL" : name + "_MODEL";
	std::string path = prefix + function + ".m";

	std::ostringstream m;
	m << "function M = " << function << "()\n"
	  << "% PURPOSE:\t describes the model behind the files _FOC, _JAC and _INFO: what every equation row,\n"
	  << "%\t\t variable and shock is\n"
	  << "% INPUT:\n"
	  << "% OUTPUT:\n"
	  << "%\t  M\t - \t a struct with the fields format, name, source, params, variables, equations,\n"
	  << "%\t\t\t objective_multipliers, shocks, lagged_expectations, shock_periods, parameters,\n"
	  << "%\t\t\t calibration, correlations, initial and digests\n"
	  << "%\n"
	  << "% INFO:\n"
	  << header_text << "\n";
	m << "M.format = 1;\n"
	  << "M.name = " << matlabLiteral(name) << ";\n"
	  << "M.source = " << matlabLiteral(source) << ";\n";
	// An empty list is written as cell(0, 1) to stay a column, like the one name per line of the
	// other branch.
	if (model.params.empty()) {
		m << "M.params = cell(0, 1);\n";
	} else {
		m << "M.params = {...\n";
		for (const std::string& p : model.params) m << "  " << matlabLiteral(p) << "\n";
		m << "};\n";
	}

	std::vector<std::vector<std::string>> cells;
	// The indices become one numeric row vector per variable: -1, 0 and infinity are written as
	// [-1 0 Inf].
	for (const DescribedVariable& v : model.variables)
		cells.push_back({matlabLiteral(v.name), matlabLiteral(roleName(v.role)), matlabLiteral(v.className), matlabLiteral(v.postfix), row(v.indices)});
	writeStructArray(m, "M.variables", {"name", "role", "class", "postfix", "indices"}, cells);

	cells.clear();
	for (const DescribedEquation& e : model.equations)
		cells.push_back({matlabLiteral(e.label), matlabLiteral(e.className), matlabLiteral(e.postfix), matlabLiteral(kindName(e.kind)),
		                 matlabLiteral(e.control), matlabLiteral(e.multiplier), matlabLiteral(e.scale), std::to_string(e.line)});
	writeStructArray(m, "M.equations",
	                 {"label", "class", "postfix", "kind", "control", "multiplier", "scale", "line"}, cells);

	cells.clear();
	// The row is counted from zero here and from one in MATLAB, so row 0 is written as 1.
	for (const DescribedObjectiveMultiplier& o : model.objectiveMultipliers)
		cells.push_back({matlabLiteral(o.name), matlabLiteral(o.objective), matlabLiteral(o.className), matlabLiteral(o.postfix),
		                 std::to_string(o.row + 1)});
	writeStructArray(m, "M.objective_multipliers", {"name", "objective", "class", "postfix", "row"}, cells);

	cells.clear();
	// The position in declared is likewise raised by one, whereas line is written as it stands.
	for (const DescribedShock& s : model.shocks)
		cells.push_back({matlabLiteral(s.name), matlabLiteral(s.distribution), cellRow(s.args), matlabLiteral(s.className),
		                 matlabLiteral(s.postfix), std::to_string(s.line), std::to_string(s.declared + 1)});
	writeStructArray(m, "M.shocks", {"name", "distribution", "args", "class", "postfix", "line", "declared"}, cells);

	m << "M.lagged_expectations = " << (model.laggedExpectations ? "true" : "false") << ";\n";
	// Copied into int_or_inf so that row() can print the periods as it prints variable indices.
	std::vector<int_or_inf> periods(model.shockPeriods.begin(), model.shockPeriods.end());
	m << "M.shock_periods = " << row(periods) << ";\n";
	writeParameterFields(m, model);
	// The files written with this one, so that a reader can tell whether
	// they still belong to it.
	cells.clear();
	// Paths are stored relative to the prefix: with prefix out/ the path out/m_FOC.m is recorded
	// as m_FOC.m. The cut goes by length alone, so each path must begin with the same prefix, and
	// substr throws if the path is shorter than it.
	for (const COutputSet::Digest& file : set) cells.push_back({matlabLiteral(file.path.substr(prefix.size())), matlabLiteral(file.digest)});
	writeStructArray(m, "M.digests", {"file", "digest"}, cells);
	m << "end\n";

	writeOutput(path, m.str());
}
