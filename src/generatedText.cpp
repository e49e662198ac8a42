/*
 * Two of the three public functions run one shared escaper and differ only in the byte test they
 * give it. The MATLAB one instead cuts the text into quoted runs and char(n) calls.
 */
#include "generatedText.h"

#include <cstdio>
#include <vector>

namespace {

// Takes an unsigned byte: as a signed char, a byte from 0x80 up would be negative and count as a
// control.
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

std::string hex(unsigned char c) {
	// Room for the backslash, the x, two digits and the terminating zero.
	char text[5];
	std::snprintf(text, sizeof text, "\\x%02x", c);
	return text;
}

// The text with every byte for which `escape` holds written as \xNN (the
// commonest controls by their letters), and Dynare's macro opening "@{"
// as \x40{.
template <class Escape>
std::string escaped(const std::string& text, Escape escape) {
	std::string out;
	out.reserve(text.size());
	for (size_t i = 0; i < text.size(); ++i) {
		const unsigned char c = static_cast<unsigned char>(text[i]);
		// Only the @ is replaced; the brace follows unchanged in the next round, and an @ before
		// anything else stays.
		if (c == '@' && i + 1 < text.size() && text[i + 1] == '{')
			out += hex(c);
		else if (!escape(c))
			out += static_cast<char>(c);
		else if (c == '\n')
			out += "\\n";
		else if (c == '\r')
			out += "\\r";
		else if (c == '\t')
			out += "\\t";
		else
			out += hex(c);
	}
	return out;
}

}  // namespace

std::string commentText(const std::string& text) { return escaped(text, isControl); }

std::string dynareTagValue(const std::string& text) {
	return escaped(text, [](unsigned char c) { return isControl(c) || c == '\''; });
}

std::string matlabLiteral(const std::string& text) {
	std::string literal = "'";
	std::vector<std::string> parts;
	for (unsigned char ch : text) {
		if (ch >= 0x20 && ch < 0x7f) {
			literal += ch == '\'' ? std::string("''") : std::string(1, static_cast<char>(ch));
			continue;
		}
		// An empty run is dropped, so a, newline, b gives ['a' char(10) 'b'] and two adjacent
		// newlines have no '' between them.
		if (literal != "'") parts.push_back(literal + "'");
		literal = "'";
		parts.push_back("char(" + std::to_string(ch) + ")");
	}
	// An empty text has no parts yet and becomes ''.
	if (literal != "'" || parts.empty()) parts.push_back(literal + "'");
	if (parts.size() == 1) return parts.front();
	std::string joined = "[";
	for (size_t i = 0; i < parts.size(); ++i) joined += (i ? " " : "") + parts[i];
	return joined + "]";
}
