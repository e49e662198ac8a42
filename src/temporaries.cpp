/*
 * Turns formula texts into a graph of shared nodes, picks the nodes worth a statement of their
 * own, and writes those statements and the formulas that use them. Equal expressions get the same
 * node id, and a node is created after its parts, so ascending ids are a valid order of
 * definition. Callers combine formulas through references, marked node ids embedded in ordinary
 * strings, and register the finished ones with add(). decide() must run after the last node is
 * added and before definitions() or text(), which read the temporary numbers it fills in.
 */
#include "temporaries.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "utils.h"

namespace {

// These two characters enclose a node id in decimal; node 12 is refOpen, "12", refClose. A text
// can so carry finished expressions without spelling them out.
const char refOpen = '\x01';
const char refClose = '\x02';

// Above the 3 of '^', so an atomic operand fails every "binds looser" test and gets no
// parentheses.
const int atomicPrecedence = 4;         // names, numbers, calls, negations, temporaries
const double negationPrecedence = 2.5;  // binds tighter than * and /, looser than ^

bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The end of the number starting at i: digits, a fraction, an exponent.
size_t numberEnd(const std::string& s, size_t i) {
	while (i < s.size() && isDigit(s[i])) ++i;
	if (i < s.size() && s[i] == '.')
		for (++i; i < s.size() && isDigit(s[i]);) ++i;
	if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
		// The exponent is taken only when a digit follows: "2e-3" is read whole, while in "2e" the
		// number ends before the "e".
		size_t j = i + 1;
		if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
		if (j < s.size() && isDigit(s[j])) {
			while (j < s.size() && isDigit(s[j])) ++j;
			i = j;
		}
	}
	return i;
}

// The end of the parenthesised group opening at i, or npos.
size_t groupEnd(const std::string& s, size_t i) {
	int depth = 0;
	for (; i < s.size(); ++i) {
		// Counting the depth skips inner groups: from the first character of "(a*(b+c))+d" the
		// result is the position of the '+'.
		if (s[i] == '(') ++depth;
		if (s[i] == ')' && --depth == 0) return i + 1;
	}
	return std::string::npos;
}

// The end of "(k)" or "(-k)" for digits k at i, a Dynare lead or lag, or npos.
size_t leadOrLagEnd(const std::string& s, size_t i) {
	if (i >= s.size() || s[i] != '(') return std::string::npos;
	size_t j = i + 1;
	if (j < s.size() && s[j] == '-') ++j;
	const size_t digits = j;
	while (j < s.size() && isDigit(s[j])) ++j;
	// At least one digit is required, so "(-1)" matches but "(-)" and "(a)" do not, and those are
	// left to be read as call arguments.
	return j > digits && j < s.size() && s[j] == ')' ? j + 1 : std::string::npos;
}

}  // namespace

Temporaries::Temporaries(Language language, bool compact, std::string prefix)
    : language(language), isCompact(compact), prefix(std::move(prefix)) {}

std::string Temporaries::reference(int node) { return refOpen + std::to_string(node) + refClose; }

// An atom keeps the offset of its text in a and the length in b. The view points into the shared
// buffer and is good only until that buffer next grows.
std::string_view Temporaries::textOf(const Node& n) const {
	return std::string_view(texts).substr(static_cast<size_t>(n.a), static_cast<size_t>(n.b));
}

const int* Temporaries::argumentsOf(const Node& n) const { return arguments.data() + n.b; }

template <class F>
void Temporaries::forEachPart(const Node& n, F f) const {
	// A negation has its operand in a, an operation its two operands in a and b. A call has its
	// name's atom in a, the index of its first argument in b and their count in c. The name is not
	// passed to f, so it is not counted as a use.
	switch (n.form) {
		case Form::atom: return;
		case Form::negation: f(n.a); return;
		case Form::operation:
			f(n.a);
			f(n.b);
			return;
		case Form::call:
			for (int i = 0; i < n.c; ++i) f(argumentsOf(n)[i]);
			return;
	}
}

// Parts are interned before the nodes that use them, so equal parts have equal ids and hashing the
// ids covers the whole subtree. An atom is hashed by its characters, because two copies of a text
// lie at different offsets.
size_t Temporaries::SameContent::operator()(int n) const {
	const Node& node = of->nodes[static_cast<size_t>(n)];
	uint64_t h = static_cast<uint64_t>(node.form) << 8 | static_cast<unsigned char>(node.op);
	switch (node.form) {
		case Form::atom: return utils::mixBits(h ^ std::hash<std::string_view>()(of->textOf(node)));
		case Form::call:
			h = utils::mixBits(h ^ static_cast<uint32_t>(node.a));
			for (int i = 0; i < node.c; ++i) h = utils::mixBits(h ^ static_cast<uint32_t>(of->argumentsOf(node)[i]));
			return static_cast<size_t>(h);
		default:
			return static_cast<size_t>(
			    utils::mixBits(h ^ (uint64_t(uint32_t(node.a)) << 16) ^ (uint64_t(uint32_t(node.b)) << 40)));
	}
}

bool Temporaries::SameContent::operator()(int x, int y) const {
	const Node& m = of->nodes[static_cast<size_t>(x)];
	const Node& n = of->nodes[static_cast<size_t>(y)];
	if (m.form != n.form || m.op != n.op) return false;
	switch (m.form) {
		case Form::atom: return of->textOf(m) == of->textOf(n);
		case Form::call:
			// The argument offset b is not compared: two equal calls keep their argument lists at
			// different places.
			return m.a == n.a && m.c == n.c &&
			       std::equal(of->argumentsOf(m), of->argumentsOf(m) + m.c, of->argumentsOf(n));
		default: return m.a == n.a && m.b == n.b;
	}
}

int Temporaries::intern(size_t addedText, size_t addedArguments) {
	// The candidate must already be the last node, with its text and arguments in place, because
	// the set hashes and compares ids by looking up their content. If an equal node exists, all
	// that was added for the candidate is taken off again and the older id is returned.
	auto found = known.insert(static_cast<int>(nodes.size()) - 1);
	if (!found.second) {
		nodes.pop_back();
		texts.resize(texts.size() - addedText);
		arguments.resize(arguments.size() - addedArguments);
	}
	return *found.first;
}

int Temporaries::atom(std::string_view text) {
	nodes.push_back({Form::atom, 0, static_cast<int>(texts.size()), static_cast<int>(text.size()), 0});
	texts.append(text);
	return intern(text.size(), 0);
}

int Temporaries::operation(char op, int left, int right) {
	nodes.push_back({Form::operation, op, left, right, 0});
	return intern(0, 0);
}

int Temporaries::negation(int operand) {
	nodes.push_back({Form::negation, 0, operand, 0, 0});
	return intern(0, 0);
}

int Temporaries::call(std::string_view name, const int* args, int count) {
	// The name is interned first so that its id is below the call's. The args must not point into
	// the arguments vector, which the insert below may reallocate; they may be null when count is
	// 0.
	const int nameAtom = atom(name);
	const int first = static_cast<int>(arguments.size());
	arguments.insert(arguments.end(), args, args + count);
	nodes.push_back({Form::call, 0, nameAtom, first, count});
	return intern(0, static_cast<size_t>(count));
}

int Temporaries::node(const std::string& text) {
	// A text that is exactly one reference yields its node without parsing, whether compact or
	// not. The search for a second refOpen rules out texts such as a sum of two references, which
	// also begin and end with the marks.
	if (text.size() > 2 && text.front() == refOpen && text.back() == refClose &&
	    text.find(refOpen, 1) == std::string::npos)
		return std::atoi(text.c_str() + 1);
	if (!isCompact) return atom(text);
	const int parsed = parse(text);
	// A text the parser cannot read becomes one atom. Nodes made before the parser gave up stay in
	// the graph, but nothing uses them, so decide() passes over them.
	return parsed >= 0 ? parsed : atom(text);
}

std::string Temporaries::operation(char op, const std::string& left, const std::string& right) {
	// The left side is interned in a statement of its own, since C++ leaves the order of
	// evaluating arguments open and the ids, hence the numbers of temporaries, would depend on it.
	const int l = node(left);
	return reference(operation(op, l, node(right)));
}

std::string Temporaries::part(const std::string& text) { return reference(node(text)); }

size_t Temporaries::add(std::string text) {
	// A compact root is a node; otherwise the text is kept as it is, with node -1, and only its
	// references are filled in later. The handle returned is the index text() expects.
	if (isCompact)
		roots.push_back({node(text), ""});
	else
		roots.push_back({-1, std::move(text)});
	return roots.size() - 1;
}

std::vector<size_t> Temporaries::addAll(std::vector<std::string>& texts) {
	std::vector<size_t> handles;
	handles.reserve(texts.size());
	for (std::string& t : texts) handles.push_back(add(std::move(t)));
	return handles;
}

int Temporaries::precedence(char op) {
	switch (op) {
		case '+':
		case '-': return 1;
		case '*':
		case '/': return 2;
		default: return 3;  // '^'
	}
}

void Temporaries::appendOperator(char op, std::string& out) const {
	if (language == Language::matlabElementWise && op != '+' && op != '-') out += '.';
	out += op;
}

int Temporaries::operatorLength(char op) const {
	// Must agree with what appendOperator writes, since decide() weighs lengths by it.
	return language == Language::matlabElementWise && op != '+' && op != '-' ? 2 : 1;
}

// Operator precedence with explicit stacks: no recursion, however deep the
// parentheses of the text nest.
int Temporaries::parse(const std::string& text) {
	// Returns the node of the whole text, or -1 for anything outside this grammar, such as a
	// comparison or a leading '+'. Operands wait in values, operators and open brackets in
	// pending. For a-b*c the '*' is stacked on the '-', so at the end b*c is built first and then
	// subtracted from a.
	enum class Kind { binary, negation, group, call };
	struct Pending {
		Kind kind;
		char op;
		std::string name;  // of a call
		int args;          // of a call: commas met
	};
	std::vector<Pending> pending;
	std::vector<int> values;
	auto apply = [&](const Pending& p) {
		if (p.kind == Kind::negation) {
			values.back() = negation(values.back());
			return;
		}
		const int right = values.back();
		values.pop_back();
		values.back() = operation(p.op, values.back(), right);
	};
	// True where an operand must come next. It tells a negation from a subtraction and an opening
	// group from a call's bracket.
	bool operandNext = true;
	size_t i = 0;
	while (i < text.size()) {
		char c = text[i];
		if (c == ' ') {
			++i;
			continue;
		}
		if (operandNext) {
			operandNext = false;
			if (c == refOpen) {
				const size_t close = text.find(refClose, i);
				if (close == std::string::npos) return -1;
				values.push_back(std::atoi(text.c_str() + i + 1));
				i = close + 1;
			} else if (isDigit(c) || c == '.') {
				const size_t end = numberEnd(text, i);
				values.push_back(atom(text.substr(i, end - i)));
				i = end;
			} else if (isNameStart(c)) {
				size_t end = i;
				while (end < text.size() && isNameChar(text[end])) ++end;
				const std::string name = text.substr(i, end - i);
				size_t whole = std::string::npos;  // the end of a call kept whole
				// EXPECTATION(-1)(x) has two groups, a period and an expression, which do not fit
				// the call grammar, so both are kept in one atom.
				if (language == Language::dynare && name == "EXPECTATION") {
					const size_t period = groupEnd(text, end);
					whole = period == std::string::npos ? period : groupEnd(text, period);
					if (whole == std::string::npos) return -1;
				} else if (language == Language::dynare) {
					whole = leadOrLagEnd(text, end);
				}
				if (whole != std::string::npos) {
					values.push_back(atom(text.substr(i, whole - i)));
					i = whole;
				} else if (end < text.size() && text[end] == '(') {
					i = end + 1;
					// An empty argument list is handled here, because after the '(' an operand is
					// expected and a ')' would be refused.
					if (i < text.size() && text[i] == ')') {
						values.push_back(call(name, nullptr, 0));
						++i;
					} else {
						pending.push_back({Kind::call, 0, name, 0});
						operandNext = true;
					}
				} else {
					values.push_back(atom(name));
					i = end;
				}
			} else if (c == '(') {
				pending.push_back({Kind::group, 0, "", 0});
				operandNext = true;
				++i;
			} else if (c == '-') {
				pending.push_back({Kind::negation, 0, "", 0});
				operandNext = true;
				++i;
			} else {
				return -1;
			}
			continue;
		}
		if (c == '.' && language == Language::matlabElementWise && i + 1 < text.size() &&
		    (text[i + 1] == '*' || text[i + 1] == '/' || text[i + 1] == '^'))
			c = text[++i];
		if (c == '+' || c == '-' || c == '*' || c == '/' || c == '^') {
			const int p = precedence(c);
			while (!pending.empty()) {
				const Pending& top = pending.back();
				// With >=, equal precedence groups to the left: a-b-c becomes (a-b)-c. A waiting
				// negation is applied before '*' but not before '^', so -a*b is (-a)*b and -a^b is
				// -(a^b).
				const bool before = (top.kind == Kind::binary && precedence(top.op) >= p) ||
				                    (top.kind == Kind::negation && p < negationPrecedence);
				if (!before) break;
				apply(top);
				pending.pop_back();
			}
			pending.push_back({Kind::binary, c, "", 0});
			operandNext = true;
			++i;
			continue;
		}
		if (c != ')' && c != ',') return -1;
		// A ')' or ',' first completes the operations begun inside the bracket, which leaves the
		// group or call on top of the stack.
		while (!pending.empty() && (pending.back().kind == Kind::binary || pending.back().kind == Kind::negation)) {
			apply(pending.back());
			pending.pop_back();
		}
		if (pending.empty()) return -1;
		Pending& open = pending.back();
		++i;
		if (c == ',') {
			if (open.kind != Kind::call) return -1;
			++open.args;
			operandNext = true;
			continue;
		}
		if (open.kind == Kind::call) {
			// For f(a,b) one comma was met, so the top two values are the arguments, replaced by
			// the call's node. A plain group needs no node: its value stays, and rendering puts
			// parentheses back where precedence asks for them.
			const size_t n = static_cast<size_t>(open.args) + 1;
			const int made = call(open.name, values.data() + values.size() - n, static_cast<int>(n));
			values.resize(values.size() - n);
			values.push_back(made);
		}
		pending.pop_back();
	}
	// Refuses an empty text and one that ends in an operator; the loop below refuses a bracket
	// left open.
	if (operandNext) return -1;
	for (; !pending.empty(); pending.pop_back()) {
		if (pending.back().kind != Kind::binary && pending.back().kind != Kind::negation) return -1;
		apply(pending.back());
	}
	return values.size() == 1 ? values[0] : -1;
}

void Temporaries::referencedIn(std::string_view text, std::vector<int>& out) {
	for (size_t at = text.find(refOpen); at != std::string::npos; at = text.find(refOpen, at + 1)) {
		int n = 0;
		for (size_t i = at + 1; i < text.size() && isDigit(text[i]); ++i) n = 10 * n + (text[i] - '0');
		out.push_back(n);
	}
}

bool Temporaries::isAtomic(int n) const {
	// A node flagged as a temporary is written as a bare name, so it counts as atomic. The answer
	// for an operation can therefore change while decide() runs.
	return (!tempNumber.empty() && tempNumber[static_cast<size_t>(n)]) ||
	       nodes[static_cast<size_t>(n)].form != Form::operation;
}

int Temporaries::precedenceOf(int n) const {
	return isAtomic(n) ? atomicPrecedence : precedence(nodes[static_cast<size_t>(n)].op);
}

// In id order every node comes after its parts, so one pass from the first
// node decides each with its parts decided: a part used more than once that
// is worth a name, the end of every chainPiece operations of a chain, a
// part below which a statement would nest too deep, and every part a text
// written whole refers to, become temporaries.
void Temporaries::decide() {
	const size_t n = nodes.size();
	std::vector<int> uses(n, 0);
	std::vector<char> named(n, 0);  // must be a temporary
	std::vector<int> refs;
	auto noteRefs = [&](std::string_view text) {
		// A text kept whole has its references replaced without regard to the operators around
		// them. Naming each such node makes the replacement a plain name that needs no
		// parentheses.
		referencedIn(text, refs);
		for (int ref : refs) {
			++uses[static_cast<size_t>(ref)];
			named[static_cast<size_t>(ref)] = 1;
		}
		refs.clear();
	};
	for (const Root& r : roots) {
		if (r.node >= 0)
			++uses[static_cast<size_t>(r.node)];
		else
			noteRefs(r.text);
	}
	// Users have higher ids than their parts, so going down, a node's count is final when it is
	// reached, and parts of unused nodes gain nothing.
	for (size_t id = n; id-- > 0;) {
		if (!uses[id]) continue;
		forEachPart(nodes[id], [&uses](int a) { ++uses[static_cast<size_t>(a)]; });
		if (nodes[id].form == Form::atom) noteRefs(textOf(nodes[id]));
	}

	tempNumber.assign(n, 0);  // a flag while deciding, the number after
	std::vector<int> depth(n, 0), length(n, 0), chain(n, 0);
	// The numbers are not yet given out, so four characters are reckoned for each.
	const int nameLength = static_cast<int>(prefix.size()) + 4;
	// Depth and length a part adds to its user's text.
	auto inUse = [&](int a, int& d, int& len) {
		if (tempNumber[static_cast<size_t>(a)]) {
			d = 0;
			len = nameLength;
		} else {
			d = depth[static_cast<size_t>(a)];
			len = length[static_cast<size_t>(a)];
		}
	};
	auto measure = [&](size_t id) {
		const Node& node = nodes[id];
		int d = 0, len = 0;
		switch (node.form) {
			case Form::atom:
				depth[id] = 0;
				length[id] = node.b;
				return;
			case Form::negation:
				inUse(node.a, d, len);
				depth[id] = d + (isAtomic(node.a) ? 1 : 2);
				// renderInline writes "(-" and ")", and a second pair around an operand that is
				// not atomic: 3 or 5 characters.
				length[id] = len + (isAtomic(node.a) ? 3 : 5);
				return;
			case Form::call: {
				int deepest = 0, total = nodes[static_cast<size_t>(node.a)].b + 2;  // the name's length
				for (int i = 0; i < node.c; ++i) {
					inUse(argumentsOf(node)[i], d, len);
					deepest = std::max(deepest, d);
					total += len + 1;
				}
				depth[id] = deepest + 1;
				length[id] = total;
				return;
			}
			case Form::operation: {
				const int p = precedence(node.op);
				// These conditions must match those in renderInline. The right side is wrapped at
				// equal precedence too, as a-(b-c) differs from a-b-c. For (a+b)*c with a
				// one-character operator the length is 3+1+1+2 = 7.
				const bool wrapLeft = precedenceOf(node.a) < p || (node.op == '^' && !isAtomic(node.a));
				const bool wrapRight = !isAtomic(node.b) && (precedenceOf(node.b) <= p || node.op == '^');
				int dl = 0, ll = 0, dr = 0, lr = 0;
				inUse(node.a, dl, ll);
				inUse(node.b, dr, lr);
				depth[id] = std::max(dl + wrapLeft, dr + wrapRight);
				length[id] = ll + lr + operatorLength(node.op) + 2 * wrapLeft + 2 * wrapRight;
				// Counts operations down the left operands. A left side that is already a
				// temporary starts the count again at 1, which cuts long chains into pieces.
				chain[id] = isAtomic(node.a) ? 1 : chain[static_cast<size_t>(node.a)] + 1;
				return;
			}
		}
	};
	for (size_t id = 0; id < n; ++id) {
		if (!uses[id]) continue;
		const Node& node = nodes[id];
		measure(id);
		while (depth[id] > maxDepth) {
			// The part that nests deepest goes into a temporary.
			int deepest = -1, most = -1;
			forEachPart(node, [&](int a) {
				int d = 0, len = 0;
				inUse(a, d, len);
				if (!tempNumber[static_cast<size_t>(a)] && nodes[static_cast<size_t>(a)].form != Form::atom && d > most) {
					most = d;
					deepest = a;
				}
			});
			// Each round flags one more part and measures again, so the loop ends at the latest
			// when no unflagged part other than atoms is left.
			if (deepest < 0) break;
			tempNumber[static_cast<size_t>(deepest)] = 1;
			measure(id);
		}
		bool temporary = named[id] || (node.form == Form::operation && chain[id] >= chainPiece);
		// A temporary costs its definition plus a name at each use. The 6 covers " = ", ";", the
		// newline and Dynare's '#'. With nameLength 5 and two uses, the part must be longer than
		// 3*5+6 = 21 characters.
		if (isCompact && node.form != Form::atom && uses[id] >= 2)
			temporary = temporary || (uses[id] - 1) * length[id] > (uses[id] + 1) * nameLength + 6;
		if (temporary) tempNumber[id] = 1;
	}
	// Flags become numbers from 1 in id order; 0 goes on meaning "written in place".
	int next = 0;
	for (int& t : tempNumber)
		if (t) t = ++next;
}

std::string Temporaries::name(int n) const { return prefix + std::to_string(tempNumber[static_cast<size_t>(n)]); }

void Temporaries::render(int n, std::string& out) const {
	if (tempNumber[static_cast<size_t>(n)])
		out += name(n);
	else
		renderInline(n, out);
}

void Temporaries::renderOperand(int n, bool parenthesize, std::string& out) const {
	if (parenthesize) out += '(';
	render(n, out);
	if (parenthesize) out += ')';
}

void Temporaries::substitute(std::string_view text, std::string& out) const {
	size_t from = 0;
	for (size_t at = text.find(refOpen); at != std::string::npos; at = text.find(refOpen, from)) {
		out.append(text.substr(from, at - from));
		std::vector<int> ref;
		// The slice holds just the one reference, so ref has a single entry.
		referencedIn(text.substr(at, 1 + text.find(refClose, at) - at), ref);
		render(ref.front(), out);
		from = text.find(refClose, at) + 1;
	}
	out.append(text.substr(from));
}

// A chain of operations is written from its first operand on, each
// operation adding its second operand, with a parenthesis around what came
// before where the operation binds tighter: no recursion along the chain.
void Temporaries::renderInline(int n, std::string& out) const {
	const Node& node = nodes[static_cast<size_t>(n)];
	switch (node.form) {
		case Form::atom: substitute(textOf(node), out); return;
		case Form::negation:
			out += "(-";
			renderOperand(node.a, !isAtomic(node.a), out);
			out += ')';
			return;
		case Form::call:
			// The name is copied rather than rendered: atoms are shared by text, and a flagged one
			// would come out as a temporary's name.
			out += textOf(nodes[static_cast<size_t>(node.a)]);
			out += '(';
			for (int i = 0; i < node.c; ++i) {
				if (i) out += ',';
				render(argumentsOf(node)[i], out);
			}
			out += ')';
			return;
		case Form::operation: {
			std::vector<int> chain{n};  // top first
			int first = node.a;
			while (!isAtomic(first)) {
				chain.push_back(first);
				first = nodes[static_cast<size_t>(first)].a;
			}
			std::vector<char> wrap(chain.size());
			int leftPrecedence = atomicPrecedence;
			size_t opens = 0;
			// Goes from the innermost operation outwards. As every wrapped part begins at the
			// first operand, all opening parentheses can be written at the front: ((a+b)*c)^d
			// opens two, closing one before '*' and one before '^'.
			for (size_t i = chain.size(); i-- > 0;) {
				const char op = nodes[static_cast<size_t>(chain[i])].op;
				wrap[i] = leftPrecedence < precedence(op) || (op == '^' && leftPrecedence != atomicPrecedence);
				opens += static_cast<size_t>(wrap[i]);
				leftPrecedence = precedence(op);
			}
			out.append(opens, '(');
			render(first, out);
			for (size_t i = chain.size(); i-- > 0;) {
				const Node& level = nodes[static_cast<size_t>(chain[i])];
				if (wrap[i]) out += ')';
				appendOperator(level.op, out);
				renderOperand(level.b, !isAtomic(level.b) && (precedenceOf(level.b) <= precedence(level.op) || level.op == '^'),
				              out);
			}
			return;
		}
	}
}

std::string Temporaries::definitions() const {
	std::string out;
	for (size_t id = 0; id < nodes.size(); ++id) {
		if (!tempNumber[id]) continue;
		// In a Dynare model block '#' introduces a model-local variable.
		if (language == Language::dynare) out += '#';
		out += name(static_cast<int>(id));
		out += " = ";
		// render() would write the temporary's own name here; its parts do go through render() and
		// appear as names defined further up.
		renderInline(static_cast<int>(id), out);
		out += ";\n";
	}
	return out;
}

std::string Temporaries::text(size_t handle) const {
	const Root& r = roots[handle];
	std::string out;
	if (r.node >= 0)
		render(r.node, out);
	else
		substitute(r.text, out);
	return out;
}

std::vector<std::string> Temporaries::textsOf(const std::vector<size_t>& handles) const {
	std::vector<std::string> out;
	out.reserve(handles.size());
	for (size_t h : handles) out.push_back(text(h));
	return out;
}
