// Tokens, texts, positions and lexical errors of the lexer TARN_L.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <antlr/ANTLRException.hpp>

#include "TARN_L.hpp"

namespace {

struct Tok {
	int type;
	std::string text;
	bool operator==(const Tok& o) const { return type == o.type && text == o.text; }
};

std::ostream& operator<<(std::ostream& os, const Tok& t) { return os << t.type << ":'" << t.text << "'"; }

using T = TARNTokenTypes;

// Every token of `text` up to the end of input, without the EOF token.
std::vector<Tok> lex(const std::string& text) {
	std::istringstream in(text);
	TARN_L lexer(in);
	std::vector<Tok> out;
	for (antlr::RefToken t = lexer.nextToken(); t->getType() != T::EOF_; t = lexer.nextToken())
		out.push_back({t->getType(), t->getText()});
	return out;
}

// The full text of the error that stops the lexer, or "" when none does.
std::string lexError(const std::string& text) {
	std::istringstream in(text);
	TARN_L lexer(in);
	lexer.setFilename("m.txt");
	try {
		while (lexer.nextToken()->getType() != T::EOF_) {
		}
	} catch (const antlr::ANTLRException& ex) {
		return ex.toString();
	}
	return "";
}

struct LexCase {
	const char* text;
	std::vector<Tok> tokens;
};

TEST(Lexer, TokensAndTexts) {
	const std::vector<LexCase> cases = {
	    {"class Class CLASS", {{T::LITERAL_class, "class"}, {T::ID, "Class"}, {T::ID, "CLASS"}}},
	    {"controls Objective constraints definitions shocks postfix locals",
	     {{T::LITERAL_controls, "controls"},
	      {T::LITERAL_Objective, "Objective"},
	      {T::LITERAL_constraints, "constraints"},
	      {T::LITERAL_definitions, "definitions"},
	      {T::LITERAL_shocks, "shocks"},
	      {T::LITERAL_postfix, "postfix"},
	      {T::LITERAL_locals, "locals"}}},
	    {"objective", {{T::ID, "objective"}}},
	    {"E e Ex diff inf", {{T::LITERAL_E, "E"}, {T::ID, "e"}, {T::ID, "Ex"}, {T::LITERAL_diff, "diff"},
	                         {T::LITERAL_inf, "inf"}}},
	    {"x1_a _x", {{T::ID, "x1_a"}, {T::ID, "_x"}}},
	    {"12 0 007", {{T::INT, "12"}, {T::INT, "0"}, {T::INT, "007"}}},
	    {"12.25 12. 1e5 1E+05 2.5e-3 1.e5 3E2",
	     {{T::NUMBER, "12.25"}, {T::NUMBER, "12."}, {T::NUMBER, "1e5"}, {T::NUMBER, "1E+05"},
	      {T::NUMBER, "2.5e-3"}, {T::NUMBER, "1.e5"}, {T::NUMBER, "3E2"}}},
	    {"1x", {{T::INT, "1"}, {T::ID, "x"}}},
	    {"-1", {{T::MINUS, "-"}, {T::INT, "1"}}},
	    {"a>b a>=b", {{T::ID, "a"}, {T::GEQ, ">"}, {T::ID, "b"}, {T::ID, "a"}, {T::GEQ, ">="}, {T::ID, "b"}}},
	    {"< <= =>", {{T::LEQ, "<"}, {T::LEQ, "<="}, {T::EQ, "="}, {T::GEQ, ">"}}},
	    {"a\\b //", {{T::ID, "a"}, {T::DIV, "\\"}, {T::ID, "b"}, {T::DIV, "/"}, {T::DIV, "/"}}},
	    {"(){}[];,:~*+^",
	     {{T::LPAREN, "("}, {T::RPAREN, ")"}, {T::LCURL, "{"}, {T::RCURL, "}"}, {T::LBRACK, "["},
	      {T::RBRACK, "]"}, {T::SEMI, ";"}, {T::COMMA, ","}, {T::COLON, ":"}, {T::TILDE, "~"},
	      {T::MULT, "*"}, {T::PLUS, "+"}, {T::POWER, "^"}}},
	    {"% growth rate\nx", {{T::ID, "x"}}},
	    {"\"a\\n\" 'x' '\\t'", {{T::STRING_LITERAL, "\"a\\n\""}, {T::CHAR_LITERAL, "'x'"}, {T::CHAR_LITERAL, "'\\t'"}}},
	    // A backslash that starts no escape stands for itself; one that does
	    // takes its character along, a quote included.
	    {"\"\\a\\\"\" '\\''", {{T::STRING_LITERAL, "\"\\a\\\"\""}, {T::CHAR_LITERAL, "'\\''"}}},
	    // An apostrophe not followed by a character and an apostrophe is a
	    // token of its own.
	    {"''", {{T::CHAR_LITERAL, "'"}, {T::CHAR_LITERAL, "'"}}},
	    {"", {}},
	};
	for (const LexCase& c : cases) EXPECT_EQ(lex(c.text), c.tokens) << "text: " << c.text;
}

TEST(Lexer, ErrorsCarryFileLineAndColumn) {
	const std::string inComment = "comments must be ASCII without ! # $ & ? @ \\ ` |";
	const std::vector<std::pair<std::string, std::string>> cases = {
	    // An exponent needs its digits.
	    {"x;\n1e;", "m.txt:2:3: unexpected char: ';'"},
	    {".5", "m.txt:1:1: unexpected char: '.'"},
	    {"a # b", "m.txt:1:3: unexpected char: '#'"},
	    {"\x80", "m.txt:1:1: unexpected char: 0x80"},
	    // A comment says which characters it may hold; one without its line
	    // feed gets the runtime's text, which quotes the found character
	    // twice.
	    {"% growth rate?\n", "m.txt:1:14: unexpected char: '?' in a comment: " + inComment},
	    {"% caf\xc3\xa9\n", "m.txt:1:6: unexpected char: 0xC3 in a comment: " + inComment},
	    {std::string("% a\0b\n", 6), "m.txt:1:4: unexpected char: 0x00 in a comment: comments hold no control characters but TAB and CR"},
	    {"% a\x1b[0m\n", "m.txt:1:4: unexpected char: 0x1B in a comment: comments hold no control characters but TAB and CR"},
	    {"x\n% last line", "m.txt:2:12: expecting '0x0A', found 'EOF'"},
	    {"\"a?\"", "m.txt:1:3: expecting ''\"'', found ''?''"},
	    // After a backslash the error is at the character that follows it.
	    {"\"\\?\"", "m.txt:1:3: expecting ''\"'', found ''?''"},
	    {"'\\a'", "m.txt:1:3: expecting ''''', found ''a''"},
	    {"\"\\\"", "m.txt:1:4: expecting ''\"'', found 'EOF'"},
	};
	for (const auto& c : cases) EXPECT_EQ(lexError(c.first), c.second) << "text: " << c.first;
}

// Line and column of every token of `text`.
std::vector<std::pair<int, int>> positions(const std::string& text) {
	std::istringstream in(text);
	TARN_L lexer(in);
	std::vector<std::pair<int, int>> out;
	for (antlr::RefToken t = lexer.nextToken(); t->getType() != T::EOF_; t = lexer.nextToken())
		out.emplace_back(t->getLine(), t->getColumn());
	return out;
}

TEST(Lexer, PositionsCountLineFeedsAndTabStops) {
	using P = std::vector<std::pair<int, int>>;
	EXPECT_EQ(positions("a\r\nb\r\n c"), (P{{1, 1}, {2, 1}, {3, 2}}));
	EXPECT_EQ(positions("\tx ab\ty"), (P{{1, 9}, {1, 11}, {1, 17}}));
	EXPECT_EQ(positions("% c\n\nx"), (P{{3, 1}}));
	// A line feed inside a literal starts a new line like any other.
	EXPECT_EQ(positions("\"a\nb\" x '\n' y"), (P{{1, 1}, {2, 4}, {2, 6}, {3, 3}}));
}

}  // namespace
