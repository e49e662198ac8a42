// The front end of the parameters and initial blocks. A scan over the text,
// which follows the lexer's comments and literals and counts braces, finds
// the blocks at the top level and blanks them and the comments' unknown
// characters; the classes' parser then reads that text. Each block is
// parsed from its own start with the lexer positioned there: the entries'
// names and punctuation here, their values and targets by the expression
// parser.

#include "extensionBlocks.h"

#include <sstream>
#include <utility>

#include <antlr/ANTLRException.hpp>
#include <antlr/RecognitionException.hpp>

#include "TARN.h"
#include "TARN_L.hpp"
#include "TARN_expr.hpp"
#include "largeStack.h"
#include "readModelFile.h"

namespace {

using TT = TARNTokenTypes;

// The characters the lexer knows.
bool inVocabulary(unsigned char c) {
	return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '"' || c == '%' || c == '\'' ||
	       (c >= '(' && c <= '>') || (c >= 'A' && c <= '_') || (c >= 'a' && c <= '{') || c == '}' || c == '~';
}

// A comment may hold text the lexer does not know (UTF-8, punctuation),
// but no NUL: the lexer reports it, so that nothing hides behind one.
bool blankedInComment(unsigned char c) { return !inVocabulary(c) && c != '\0'; }

bool startsName(char c) { return c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool inName(char c) { return startsName(c) || (c >= '0' && c <= '9'); }

enum class BlockKind { parameters, initial };

// A block's extent in the text, from its keyword to its closing ';' (or to
// its '}' when the ';' is missing), and where its keyword stands.
struct BlockRange {
	BlockKind kind;
	size_t begin;
	size_t end;
	SourcePosition at;
};

// Walks the text as the lexer does: lines and columns counted alike (a TAB
// to the next stop of 8), comments and literals passed over whole.
class Scanner {
public:
	explicit Scanner(std::string& text) : text(text) {}

	// Blanks the comments' unknown characters and finds the blocks.
	std::vector<BlockRange> scan() {
		std::vector<BlockRange> blocks;
		int depth = 0;
		while (i < text.size()) {
			const char c = text[i];
			if (c == '%' || c == '"' || c == '\'') {
				passNonCode();
			} else if (c == '{') {
				++depth;
				advance();
			} else if (c == '}') {
				if (depth > 0) --depth;
				advance();
			} else if (startsName(c)) {
				const size_t begin = i;
				const SourcePosition at = here();
				while (i < text.size() && inName(text[i])) advance();
				const std::string word = text.substr(begin, i - begin);
				if (depth == 0 && (word == "parameters" || word == "initial")) {
					skipSpace();
					if (i < text.size() && text[i] == '{') {
						BlockKind kind = word == "parameters" ? BlockKind::parameters : BlockKind::initial;
						blocks.push_back({kind, begin, passBlock(), at});
					}
				}
			} else if (c >= '0' && c <= '9') {
				while (i < text.size() && (inName(text[i]) || text[i] == '.')) advance();
			} else {
				advance();
			}
		}
		return blocks;
	}

private:
	std::string& text;
	size_t i = 0;
	int line = 1;
	int column = 1;

	SourcePosition here() const { return {line, column}; }

	void advance() {
		const char c = text[i++];
		if (c == '\n') {
			++line;
			column = 1;
		} else if (c == '\t') {
			column = ((column - 1) / 8 + 1) * 8 + 1;
		} else {
			++column;
		}
	}

	// A comment to its line end, a string or a character literal.
	void passNonCode() {
		const char c = text[i];
		advance();
		if (c == '%') {
			for (; i < text.size() && text[i] != '\n'; advance())
				if (blankedInComment(static_cast<unsigned char>(text[i]))) text[i] = ' ';
		} else if (c == '"') {
			while (i < text.size() && text[i] != '"') passLiteralCharacter();
			if (i < text.size()) advance();
		} else if (i + 1 < text.size() && text[i] != '\'' && text[i] != '\\' && text[i + 1] == '\'') {
			advance();  // 'x'
			advance();
		} else if (i + 2 < text.size() && text[i] == '\\' && text[i + 2] == '\'') {
			for (int k = 0; k < 3; ++k) advance();  // '\n'
		}
	}

	// A backslash takes the character after it.
	void passLiteralCharacter() {
		if (text[i] == '\\' && i + 1 < text.size()) advance();
		advance();
	}

	void skipSpace() {
		while (i < text.size()) {
			const char c = text[i];
			if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
				advance();
			else if (c == '%')
				passNonCode();
			else
				break;
		}
	}

	// From the block's '{' to its end; returns the end.
	size_t passBlock() {
		int depth = 0;
		while (i < text.size()) {
			const char c = text[i];
			if (c == '%' || c == '"' || c == '\'') {
				passNonCode();
				continue;
			}
			advance();
			if (c == '{') ++depth;
			if (c == '}' && --depth == 0) break;
		}
		const size_t closed = i;
		skipSpace();
		if (i < text.size() && text[i] == ';') {
			advance();
			return i;
		}
		return closed;
	}
};

// The texts of the entries as written: from a token to the token that ends
// it, with comments left out and every run of blanks one blank.
class SourceText {
public:
	explicit SourceText(const std::string& text) : text(text) {
		lineStarts.push_back(0);
		for (size_t k = 0; k < text.size(); ++k)
			if (text[k] == '\n') lineStarts.push_back(k + 1);
	}

	std::string between(antlr::RefToken first, antlr::RefToken end) const {
		const size_t from = offset(first), to = offset(end);
		std::string out;
		bool comment = false;
		for (size_t k = from; k < to && k < text.size(); ++k) {
			const char c = text[k];
			if (c == '\n') comment = false;
			if (c == '%') comment = true;
			if (comment) continue;
			const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
			if (!blank)
				out += c;
			else if (!out.empty() && out.back() != ' ')
				out += ' ';
		}
		while (!out.empty() && out.back() == ' ') out.pop_back();
		return out;
	}

private:
	const std::string& text;
	std::vector<size_t> lineStarts;

	// The offset of a token's first character; the end of the text for the
	// end of the input.
	size_t offset(antlr::RefToken t) const {
		const int line = t->getLine();
		if (t->getType() == antlr::Token::EOF_TYPE || line < 1 || static_cast<size_t>(line) > lineStarts.size())
			return text.size();
		size_t k = lineStarts[static_cast<size_t>(line) - 1];
		for (int column = 1; column < t->getColumn() && k < text.size(); ++k)
			column = text[k] == '\t' ? ((column - 1) / 8 + 1) * 8 + 1 : column + 1;
		return k;
	}
};

SourcePosition positionOf(antlr::RefToken t) { return {t->getLine(), t->getColumn()}; }

// The entries of one block, read with the lexer started at its keyword.
class BlockParser {
public:
	BlockParser(const std::string& text, const BlockRange& range, const std::string& file)
	    : in(text.substr(range.begin)), lexer(in), parser(lexer), source(text) {
		lexer.setFilename(file);
		lexer.setLine(range.at.line);
		lexer.setColumn(range.at.column);
		parser.setFilename(file);
	}

	// Parses the block into `out`; errors and warnings go to the texts.
	void parse(BlockKind kind, ExtensionBlocks& out, std::string& errors, std::string& warnings) {
		try {
			parser.consume();  // the keyword
			parser.match(TT::LCURL);
			while (parser.LA(1) != TT::RCURL && parser.LA(1) != antlr::Token::EOF_TYPE) {
				if (kind == BlockKind::initial)
					initialEntry(out);
				else if (parser.LT(1)->getText() == "corr" && parser.LA(2) == TT::LPAREN)
					correlation(out);
				else
					parameter(out);
			}
			parser.match(TT::RCURL);
			parser.match(TT::SEMI);
		} catch (const antlr::ANTLRException& ex) {
			parser.error_text += ex.toString() + "\n";
		}
		errors += parser.error_text;
		warnings += parser.warning_text;
		if (kind == BlockKind::parameters) out.positions = std::move(parser.positions);
	}

private:
	std::istringstream in;
	TARN_L lexer;
	TARN_expr parser;
	SourceText source;

	antlr::RefToken name() {
		antlr::RefToken t = parser.LT(1);
		parser.match(TT::ID);
		return t;
	}

	[[noreturn]] void expected(const std::string& what) {
		antlr::RefToken t = parser.LT(1);
		throw antlr::RecognitionException("expecting " + what + ", found '" + t->getText() + "'",
		                                  parser.getFilename(), t->getLine(), t->getColumn());
	}

	// An expression and its text, which the next token ends.
	Tree* expression(std::string* text) {
		antlr::RefToken first = parser.LT(1);
		Tree* e = parser.addExpr();
		if (text) *text = source.between(first, parser.LT(1));
		return e;
	}

	void parameter(ExtensionBlocks& out) {
		ParameterEntry entry;
		antlr::RefToken n = name();
		entry.name = n->getText();
		entry.at = positionOf(n);
		if (parser.LA(1) == TT::EQ) {
			parser.consume();
			entry.value = expression(&entry.valueText);
		} else if (parser.LA(1) != TT::COLON) {
			expected("'=' or ':'");
		}
		if (parser.LA(1) == TT::COLON) {
			parser.consume();
			antlr::RefToken first = parser.LT(1);
			entry.calibrated = true;
			entry.targetAt = positionOf(first);
			entry.target = parser.assignEqExpr();
			entry.targetText = source.between(first, parser.LT(1));
		}
		parser.match(TT::SEMI);
		out.parameters.push_back(entry);
	}

	void correlation(ExtensionBlocks& out) {
		CorrelationEntry entry;
		entry.at = positionOf(parser.LT(1));
		parser.consume();
		parser.match(TT::LPAREN);
		antlr::RefToken first = name();
		parser.match(TT::COMMA);
		antlr::RefToken second = name();
		parser.match(TT::RPAREN);
		parser.match(TT::EQ);
		entry.first = first->getText();
		entry.second = second->getText();
		entry.firstAt = positionOf(first);
		entry.secondAt = positionOf(second);
		entry.valueAt = positionOf(parser.LT(1));
		entry.value = expression(nullptr);
		parser.match(TT::SEMI);
		out.correlations.push_back(entry);
	}

	void initialEntry(ExtensionBlocks& out) {
		InitialEntry entry;
		antlr::RefToken n = name();
		entry.name = n->getText();
		entry.at = positionOf(n);
		parser.match(TT::EQ);
		entry.valueAt = positionOf(parser.LT(1));
		entry.value = expression(nullptr);
		parser.match(TT::SEMI);
		out.initial.push_back(entry);
	}
};

std::string positioned(const std::string& file, const SourcePosition& at, const std::string& message) {
	return (file.empty() ? "line " : file + ":") + std::to_string(at.line) + ":" + std::to_string(at.column) + ": " +
	       message + "\n";
}

// The text without the blocks, every line end kept.
std::string withoutBlocks(std::string text, const std::vector<BlockRange>& blocks) {
	for (const BlockRange& block : blocks)
		for (size_t k = block.begin; k < block.end; ++k)
			if (text[k] != '\n') text[k] = ' ';
	return text;
}

}  // namespace

std::string classesText(const std::string& text) {
	std::string commented = text;
	std::vector<BlockRange> blocks = Scanner(commented).scan();
	return withoutBlocks(commented, blocks);
}

int parseExtendedModel(TARN& model, const std::string& text, const char* name, ExtensionBlocks& blocks) {
	// The expression parser recurses once per nesting level.
	if (!isOnLargeStack()) {
		int handle = -1;
		runOnLargeStack([&] { handle = parseExtendedModel(model, text, name, blocks); });
		return handle;
	}
	if (!name) name = "";
	std::string commented = text;  // the comments' unknown characters blanked
	std::vector<BlockRange> ranges = Scanner(commented).scan();
	const int handle = model.parse(withoutBlocks(commented, ranges), name);

	std::string errors, warnings;
	SourcePosition firstOf[2];
	for (const BlockRange& block : ranges) {
		SourcePosition& first = firstOf[static_cast<int>(block.kind)];
		const char* word = block.kind == BlockKind::parameters ? "parameters" : "initial";
		if (first.line > 0) {
			errors += positioned(name, block.at,
			                     std::string("a second ") + word + " block: the model has one at line " +
			                         std::to_string(first.line) + ", and a model may have only one");
			continue;
		}
		first = block.at;
		(block.kind == BlockKind::parameters ? blocks.hasParameters : blocks.hasInitial) = true;
		BlockParser(commented, block, name).parse(block.kind, blocks, errors, warnings);
	}
	blocks.positions.file = name;
	model.error_text += errors;
	model.warning_text += warnings;
	return handle;
}

int parseExtendedModelFile(TARN& model, const char* name, ExtensionBlocks& blocks) {
	if (!name) name = "";
	std::string text;
	const std::string problem = readModelFile(name, text);
	if (!problem.empty()) {
		model.reportError(std::string(name) + ": " + problem);
		return -1;
	}
	return parseExtendedModel(model, text, name, blocks);
}
