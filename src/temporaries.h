#ifndef TARN_TEMPORARIES_H
#define TARN_TEMPORARIES_H

// Temporaries: the expressions of one generated file, with what they share
// written once.
//
// The expressions a writer prints repeat each other's parts: the
// derivatives of an aggregate all hold the aggregate, a product's
// derivative holds every prefix of the product. The unit reads the texts
// of a file's expressions into a graph in which equal parts are one node,
// and writes them back:
//   - compact: every part that is used more than once, and is long enough
//     to be worth a name, becomes a temporary, defined once before the
//     expressions (`T12 = ...;` in MATLAB, `#T12 = ...;`, a model-local
//     variable, in Dynare); parentheses are only those the operators need;
//     no statement nests deeper than MATLAB's parser takes, and no chain
//     of operations is longer than its evaluator takes, since parts that
//     would be are moved into temporaries too;
//   - plain: every text is written as it was given, except that a chain of
//     `longChain` operations or more, which would nest that deep, is
//     computed in statements of at most `chainPiece` operations before the
//     expressions (only wrapExpr makes such chains known, see below).
// A temporary holds exactly the value the part had inline: the values of
// the expressions do not change.
//
// A writer applies it in a few lines:
//     Temporaries temporaries(Temporaries::Language::matlab, compact);
//     TARN::PrintInto printing(model, temporaries);  // when printing with wrapExpr
//     std::vector<size_t> rows;
//     for (...) rows.push_back(temporaries.add(text_printed_for_the_row));
//     temporaries.decide();
//     file << temporaries.definitions();  // before the first expression
//     for (size_t r : rows) file << temporaries.text(r) << ";\n";
// While a PrintInto binds it, wrapExpr returns texts that refer to the
// graph (a reference is "\x01<node>\x02"): only add() reads them, and no
// other use of such a text may be written out. Texts from any other printer
// of MATLAB or Dynare expressions are read as they stand; what the unit
// cannot read is kept whole, as one part.

#include <string>
#include <unordered_map>
#include <vector>

class Temporaries {
public:
	enum class Language { matlab, dynare };

	// A chain of at least this many operations is split in plain mode too:
	// printed with a parenthesis per operation, it would nest far deeper
	// than Octave's parser takes (about 10 000 levels). Shorter chains, as
	// long as the compiler took them before, print as they always did.
	static const size_t longChain = 20001;
	// Operations of a chain per statement.
	static const int chainPiece = 100;
	// Parentheses a compact statement nests at most.
	static const int maxDepth = 24;

	// `prefix` starts the names of the temporaries: with a number after
	// it, it must be no name of the file's own.
	Temporaries(Language language, bool compact, std::string prefix = "T");

	bool compact() const { return isCompact; }

	// For printers: a reference to the operation op ('+', '-', '*', '/',
	// '^') of two parts printed before (texts or references).
	std::string operation(char op, const std::string& left, const std::string& right);
	// For printers in compact mode: a reference to the part `text`.
	std::string part(const std::string& text);

	// An expression of the file; returns its handle.
	size_t add(std::string text);
	// Chooses the temporaries; after the last add, before definitions.
	void decide();
	// The statements that define the temporaries, one per line.
	std::string definitions() const;
	// The text of expression `handle`.
	std::string text(size_t handle) const;

private:
	enum class Form : unsigned char { atom, operation, negation, call };

	struct Node {
		Form form;
		char op;           // of an operation
		std::string text;  // of an atom (as written), the name of a call
		std::vector<int> args;
	};

	struct Root {
		int node;          // -1: a text written as given
		std::string text;  // when written as given
	};

	Language language;
	bool isCompact;
	std::string prefix;
	std::vector<Node> nodes;
	std::unordered_map<std::string, int> known;  // a node's key -> the node
	std::vector<Root> roots;
	bool decided = false;
	std::vector<int> tempNumber;  // per node: its temporary's number, 0 for none

	int intern(Node n);
	int atom(const std::string& text);
	// The node of a text: read as an expression in compact mode (a whole
	// atom when it cannot be read), a whole atom otherwise.
	int node(const std::string& text);
	// Reads a text of MATLAB or Dynare expression syntax; -1 when it cannot.
	int parse(const std::string& text);
	static std::string reference(int node);
	bool isAtomic(int node) const;
	static int precedence(char op);
	int precedenceOf(int node) const;
	// The nodes that texts written whole refer to.
	void referencedIn(const std::string& text, std::vector<int>& out) const;

	std::string name(int node) const;
	void render(int node, std::string& out) const;  // as a use: a name for a temporary
	void renderInline(int node, std::string& out) const;
	void renderOperand(int node, bool parenthesize, std::string& out) const;
	void substitute(const std::string& text, std::string& out) const;
};

#endif
