// The _MODEL file: a MATLAB function returning the model description as one
// struct. Each struct array is written as a table, one line per element,
// of a cell array that struct() turns into a column; an empty one is struct('name', {}, ...).

#include <sstream>
#include <string>
#include <vector>

#include "TARN.h"
#include "matlabText.h"

namespace {

// A MATLAB char array of the text: a quoted literal, with every character
// outside printable ASCII written as char(n).
std::string quote(const std::string& text) {
	std::string literal = "'";
	std::vector<std::string> parts;
	for (unsigned char ch : text) {
		if (ch >= 0x20 && ch < 0x7f) {
			literal += ch == '\'' ? std::string("''") : std::string(1, static_cast<char>(ch));
			continue;
		}
		if (literal != "'") parts.push_back(literal + "'");
		literal = "'";
		parts.push_back("char(" + std::to_string(ch) + ")");
	}
	if (literal != "'" || parts.empty()) parts.push_back(literal + "'");
	if (parts.size() == 1) return parts.front();
	std::string joined = "[";
	for (size_t i = 0; i < parts.size(); ++i) joined += (i ? " " : "") + parts[i];
	return joined + "]";
}

std::string row(const std::vector<int_or_inf>& indices) {
	std::string text = "[";
	for (size_t i = 0; i < indices.size(); ++i)
		text += (i ? " " : "") + (indices[i].isInt() ? std::to_string(indices[i].getInt()) : std::string("Inf"));
	return text + "]";
}

std::string cellRow(const std::vector<std::string>& texts) {
	if (texts.empty()) return "cell(1, 0)";
	std::string text = "{";
	for (size_t i = 0; i < texts.size(); ++i) text += (i ? ", " : "") + quote(texts[i]);
	return text + "}";
}

// `target` = a column struct array with `fields`, one element per row of
// `cells` (the fields' values as MATLAB text).
void writeStructArray(std::ostringstream& m, const char* target, const std::vector<const char*>& fields,
                      const std::vector<std::vector<std::string>>& cells) {
	if (cells.empty()) {
		m << target << " = struct(";
		for (size_t f = 0; f < fields.size(); ++f) m << (f ? ", " : "") << "'" << fields[f] << "', {}";
		m << ");\n";
		return;
	}
	m << "entries = {...\n";
	for (const std::vector<std::string>& values : cells) {
		m << " ";
		for (size_t f = 0; f < values.size(); ++f) m << (f ? ", " : " ") << values[f];
		m << "\n";
	}
	m << "};\n" << target << " = struct(";
	for (size_t f = 0; f < fields.size(); ++f)
		m << (f ? ", " : "") << "'" << fields[f] << "', entries(:, " << f + 1 << ")";
	m << ");\n";
}

// The fields of the parameters and initial blocks.
void writeParameterFields(std::ostringstream& m, const ModelDescription& model) {
	std::vector<std::vector<std::string>> cells;
	for (const DescribedParameter& p : model.parameters)
		cells.push_back({quote(p.name), quote(parameterKindName(p.kind)), p.value, p.used ? "true" : "false",
		                 std::to_string(p.line), quote(p.definition)});
	writeStructArray(m, "M.parameters", {"name", "kind", "value", "used", "line", "definition"}, cells);

	cells.clear();
	for (const DescribedCalibration& c : model.calibration)
		cells.push_back({quote(c.parameter), quote(c.target), std::to_string(c.line)});
	writeStructArray(m, "M.calibration", {"parameter", "target", "line"}, cells);

	cells.clear();
	for (const DescribedCorrelation& c : model.correlations)
		cells.push_back({quote(c.first), quote(c.second), numberText(c.value), std::to_string(c.line)});
	writeStructArray(m, "M.correlations", {"first", "second", "value", "line"}, cells);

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
	  << "M.name = " << quote(name) << ";\n"
	  << "M.source = " << quote(source) << ";\n";
	if (model.params.empty()) {
		m << "M.params = cell(0, 1);\n";
	} else {
		m << "M.params = {...\n";
		for (const std::string& p : model.params) m << "  " << quote(p) << "\n";
		m << "};\n";
	}

	std::vector<std::vector<std::string>> cells;
	for (const DescribedVariable& v : model.variables)
		cells.push_back({quote(v.name), quote(roleName(v.role)), quote(v.className), quote(v.postfix), row(v.indices)});
	writeStructArray(m, "M.variables", {"name", "role", "class", "postfix", "indices"}, cells);

	cells.clear();
	for (const DescribedEquation& e : model.equations)
		cells.push_back({quote(e.label), quote(e.className), quote(e.postfix), quote(kindName(e.kind)),
		                 quote(e.control), quote(e.multiplier), quote(e.scale), std::to_string(e.line)});
	writeStructArray(m, "M.equations",
	                 {"label", "class", "postfix", "kind", "control", "multiplier", "scale", "line"}, cells);

	cells.clear();
	for (const DescribedObjectiveMultiplier& o : model.objectiveMultipliers)
		cells.push_back({quote(o.name), quote(o.objective), quote(o.className), quote(o.postfix),
		                 std::to_string(o.row + 1)});
	writeStructArray(m, "M.objective_multipliers", {"name", "objective", "class", "postfix", "row"}, cells);

	cells.clear();
	for (const DescribedShock& s : model.shocks)
		cells.push_back({quote(s.name), quote(s.distribution), cellRow(s.args), quote(s.className),
		                 quote(s.postfix), std::to_string(s.line), std::to_string(s.declared + 1)});
	writeStructArray(m, "M.shocks", {"name", "distribution", "args", "class", "postfix", "line", "declared"}, cells);

	m << "M.lagged_expectations = " << (model.laggedExpectations ? "true" : "false") << ";\n";
	std::vector<int_or_inf> periods(model.shockPeriods.begin(), model.shockPeriods.end());
	m << "M.shock_periods = " << row(periods) << ";\n";
	writeParameterFields(m, model);
	// The files written with this one, so that a reader can tell whether
	// they still belong to it.
	cells.clear();
	for (const COutputSet::Digest& file : set) cells.push_back({quote(file.path.substr(prefix.size())), quote(file.digest)});
	writeStructArray(m, "M.digests", {"file", "digest"}, cells);
	m << "end\n";

	writeOutput(path, m.str());
}
