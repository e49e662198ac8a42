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
// A writer of the model class applies it in a few lines, with `compact`
// the model's compactOutput:
//     Temporaries temporaries(Temporaries::Language::matlab, compactOutput);
//     std::vector<size_t> rows;
//     {
//         PrintInto printing(*this, temporaries);  // while it prints with wrapExpr
//         for (...) { CWrapOutput out; wrapExpr(..., out); rows.push_back(temporaries.add(out.basic_EQ)); }
//     }
//     temporaries.decide();
//     file << temporaries.definitions();  // after the assignments of the inputs, before the first expression
//     for (size_t r : rows) file << temporaries.text(r) << ";\n";
// (addAll and textsOf do the same for a list of texts at once.) A writer that
// prints with wrapExpr binds the unit in plain mode too: only so are the
// chains of `longChain` operations or more split.
// While a PrintInto binds it, wrapExpr returns texts that refer to the
// graph (a reference is "\x01<node>\x02"): only add() reads them, and no
// other use of such a text may be written out. Texts from any other printer
// of MATLAB or Dynare expressions (Language::dynare for the latter) are read
// as they stand; what the unit cannot read is kept whole, as one part. A
// file's temporaries are named <prefix><n> (prefix "T"), which the names of
// the MATLAB files (v_..., p_..., s_..., E_...) never are; a writer of names
// without prefixes picks one that none of its names starts a number with.

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class Temporaries {
public:
	// matlabElementWise: MATLAB whose symbols hold rows of values, one per
	// period, so products, quotients and powers are `.*`, `./` and `.^`.
	enum class Language { matlab, matlabElementWise, dynare };

	// A chain of at least this many operations is split in plain mode too:
	// printed with a parenthesis per operation, it would nest far deeper
	// than Octave's parser takes (about 10 000 levels). Shorter chains, as
	// long as the compiler took them before, print as they always did.
	static constexpr size_t longChain = 20001;
	// Operations of a chain per statement.
	static constexpr int chainPiece = 100;
	// Parentheses a compact statement nests at most.
	static constexpr int maxDepth = 24;

	// `prefix` starts the names of the temporaries: with a number after
	// it, it must be no name of the file's own.
	Temporaries(Language language, bool compact, std::string prefix = "T");
	Temporaries(const Temporaries&) = delete;
	Temporaries& operator=(const Temporaries&) = delete;

	bool compact() const { return isCompact; }

	// For printers: a reference to the operation op ('+', '-', '*', '/',
	// '^') of two parts printed before (texts or references).
	std::string operation(char op, const std::string& left, const std::string& right);
	// For printers in compact mode: a reference to the part `text`.
	std::string part(const std::string& text);

	// An expression of the file; returns its handle.
	size_t add(std::string text);
	// Expressions of the file, moved out of `texts`; their handles in order.
	std::vector<size_t> addAll(std::vector<std::string>& texts);
	// Chooses the temporaries; after the last add, before definitions.
	void decide();
	// The statements that define the temporaries, one per line.
	std::string definitions() const;
	// The text of expression `handle`.
	std::string text(size_t handle) const;
	// The texts of the expressions `handles`, in order.
	std::vector<std::string> textsOf(const std::vector<size_t>& handles) const;

private:
	enum class Form : unsigned char { atom, operation, negation, call };

	// 16 bytes: a large file has millions of parts.
	struct Node {
		Form form;
		char op;  // of an operation
		int a;    // left operand; the operand of a negation; the name atom of a call; an atom's text in `texts`
		int b;    // right operand; a call's first argument in `arguments`; the length of an atom's text
		int c;    // a call's number of arguments
	};

	struct Root {
		int node;          // -1: a text written as given
		std::string text;  // when written as given
	};

	Language language;
	bool isCompact;
	std::string prefix;
	std::vector<Node> nodes;
	std::string texts;           // of the atoms, one after the other
	std::vector<int> arguments;  // of the calls, one list after the other
	// The nodes by their content: equal content, one node.
	struct SameContent {
		const Temporaries* of;
		size_t operator()(int n) const;
		bool operator()(int x, int y) const;
	};
	std::unordered_set<int, SameContent, SameContent> known{0, SameContent{this}, SameContent{this}};
	std::vector<Root> roots;
	std::vector<int> tempNumber;  // per node: its temporary's number, 0 for none

	// The node with the content of the last node, which is removed when an
	// equal one exists; `added` texts and arguments go with it.
	int intern(size_t addedText, size_t addedArguments);
	int atom(std::string_view text);
	int operation(char op, int left, int right);
	int negation(int operand);
	int call(std::string_view name, const int* args, int count);
	std::string_view textOf(const Node& n) const;
	const int* argumentsOf(const Node& n) const;
	// The node of a text: read as an expression in compact mode (a whole
	// atom when it cannot be read), a whole atom otherwise.
	int node(const std::string& text);
	// Reads a text of MATLAB or Dynare expression syntax; -1 when it cannot.
	int parse(const std::string& text);
	static std::string reference(int node);
	bool isAtomic(int node) const;
	static int precedence(char op);
	// The operator's text: '.' before '*', '/' and '^' when element-wise.
	void appendOperator(char op, std::string& out) const;
	int operatorLength(char op) const;
	int precedenceOf(int node) const;
	// The nodes that texts written whole refer to.
	static void referencedIn(std::string_view text, std::vector<int>& out);
	// The nodes a node is made of.
	template <class F>
	void forEachPart(const Node& n, F f) const;

	std::string name(int node) const;
	void render(int node, std::string& out) const;  // as a use: a name for a temporary
	void renderInline(int node, std::string& out) const;
	void renderOperand(int node, bool parenthesize, std::string& out) const;
	void substitute(std::string_view text, std::string& out) const;
};

#endif
