/*
 * Gathers the names a model declares, class by class, and answers questions about them across the
 * model. The add functions fill the object's own lists while a class is being parsed; addClass
 * then files a copy in class_data and empties those lists for the next class. Queries that walk
 * class_data therefore see finished classes only, while getLocalLambda and isMainLambda read the
 * class still in progress. checkModel compares the number of expanded variable names with the
 * equation count.
 */
#include "CParseInfo.h"

#include <algorithm>
#include <utility>

#include "TARN.h"
#include "utils.h"

namespace {

using Names = std::vector<std::string>;

bool contains(const Names& list, const std::string& name) {
	return std::find(list.begin(), list.end(), name) != list.end();
}

// The set decides whether the name is new and the list keeps the order of arrival. Clear both
// together: a name left in the set alone would be refused though the list lacks it.
bool appendIfAbsent(Names& list, std::unordered_set<std::string>& known, const std::string& name) {
	if (!known.insert(name).second) return false;
	list.push_back(name);
	return true;
}

void sortUnique(Names& out) {
	std::sort(out.begin(), out.end());
	out.erase(std::unique(out.begin(), out.end()), out.end());
}

// The names of `names`; a name of `locals` in a class with postfixes stands
// for one name per postfix, "name_post". Empty (removed) names are skipped.
void collectWithPost(const Names& names, const Names& locals, const Names& posts, Names& out) {
	for (const std::string& n : names) {
		if (n.empty()) continue;
		// A local name in a class without postfixes stays plain, since looping over no postfixes
		// would drop it.
		if (!posts.empty() && contains(locals, n)) {
			for (const std::string& p : posts) out.push_back(n + "_" + p);
		} else {
			out.push_back(n);
		}
	}
}

void collect(const Names& names, Names& out) {
	for (const std::string& n : names)
		if (!n.empty()) out.push_back(n);
}

}  // namespace

bool CParseInfo::addVar(std::string name) { return appendIfAbsent(vars, known.vars, name); }
bool CParseInfo::addParam(std::string name) { return appendIfAbsent(params, known.params, name); }
bool CParseInfo::addShock(std::string name) { return appendIfAbsent(shocks, known.shocks, name); }
bool CParseInfo::addFunc(std::string name) { return appendIfAbsent(func, known.func, name); }
void CParseInfo::addPost(std::string name) { appendIfAbsent(posts, known.posts, name); }
void CParseInfo::addLocalVar(std::string name) { appendIfAbsent(localVars, known.localVars, name); }
void CParseInfo::addLocalParam(std::string name) { appendIfAbsent(localParams, known.localParams, name); }
void CParseInfo::addControl(std::string name) { controls.push_back(name); }

// The list keeps repeats, because getMultipleLambda finds names used twice from them; the set only
// supplies the return value.
bool CParseInfo::addLambda(std::string name) {
	const bool isNew = known.lambda.insert(name).second;
	lambda.push_back(name);
	return isNew;
}

bool CParseInfo::addMainLambda(std::string name) {
	mainLambda.push_back(name);
	return addLambda(name);
}

void CParseInfo::addClass(std::string name) {
	CParseInfo entry;
	duplicate(entry);
	entry.class_name = name;
	class_data.push_back(std::move(entry));
	// isShock caches the shocks of class_data, which has just grown.
	shockIndexValid = false;
	clear();
}

bool CParseInfo::isShock(const std::string& name) {
	if (!shockIndexValid) {
		shockIndex.clear();
		for (const CParseInfo& cls : class_data) shockIndex.insert(cls.shocks.begin(), cls.shocks.end());
		shockIndex.erase("");
		shockIndexValid = true;
	}
	return shockIndex.count(name) > 0;
}

// Copies the name lists and their sets, but not class_name, the equation counters, class_data or
// the shock index, so addClass has to set the name itself.
void CParseInfo::duplicate(CParseInfo& target) {
	target.vars = vars;
	target.params = params;
	target.shocks = shocks;
	target.func = func;
	target.lambda = lambda;
	target.mainLambda = mainLambda;
	target.posts = posts;
	target.localParams = localParams;
	target.localVars = localVars;
	target.localShocks = localShocks;
	target.controls = controls;
	target.known = known;
}

// Leaves class_data, class_name and the counters alone, so finished classes survive the reset of
// the work area.
void CParseInfo::clear() {
	for (Names* list : {&vars, &params, &shocks, &func, &lambda, &mainLambda, &posts, &localParams, &localVars,
	                    &localShocks, &controls})
		list->clear();
	known = Known();
}

int CParseInfo::getClassCode(std::string name) {
	for (size_t i = 0; i < class_data.size(); ++i)
		if (class_data[i].class_name == name) return static_cast<int>(i);
	return -1;
}

void CParseInfo::getVars(std::vector<std::string>& out) {
	out.clear();
	for (const CParseInfo& c : class_data) collect(c.vars, out);
	out.erase(std::unique(out.begin(), out.end()), out.end());
}

void CParseInfo::collectSorted(Names CParseInfo::*list, Names& out) {
	out.clear();
	for (const CParseInfo& c : class_data) collect(c.*list, out);
	sortUnique(out);
}

void CParseInfo::getParams(std::vector<std::string>& out) { collectSorted(&CParseInfo::params, out); }

void CParseInfo::getShocks(std::vector<std::string>& out) { collectSorted(&CParseInfo::shocks, out); }

void CParseInfo::getLambda(std::vector<std::string>& out) { collectSorted(&CParseInfo::lambda, out); }

void CParseInfo::getVarsWithPost(std::vector<std::string>& out) {
	out.clear();
	for (const CParseInfo& c : class_data) collectWithPost(c.vars, c.localVars, c.posts, out);
	sortUnique(out);
}

void CParseInfo::getParamsWithPost(std::vector<std::string>& out) {
	out.clear();
	for (const CParseInfo& c : class_data) collectWithPost(c.params, c.localParams, c.posts, out);
	sortUnique(out);
}

void CParseInfo::getShocksWithPost(std::vector<std::string>& out) {
	out.clear();
	for (const CParseInfo& c : class_data) collectWithPost(c.shocks, c.localShocks, c.posts, out);
	sortUnique(out);
}

void CParseInfo::getVarsWithPostAndIndex(std::vector<std::string>& out, bool withShocks) {
	out.clear();
	for (const CParseInfo& c : class_data) {
		Names expanded;
		for (std::string v : c.vars) {
			std::vector<int_or_inf> indices;
			// Looked up by the bare name, before a postfix is added. A local x with postfixes a
			// and b and two indices yields four entries, x_a and x_b each with both suffixes.
			TARN::codes.getIndices(v, indices);
			expanded.clear();
			collectWithPost({v}, c.localVars, c.posts, expanded);
			for (const std::string& name : expanded) {
				for (const int_or_inf& i : indices) {
					std::string suffix;
					utils::int2name(i, suffix);
					out.push_back(name + suffix);
				}
			}
		}
		if (!withShocks) continue;
		expanded.clear();
		collectWithPost(c.shocks, c.localShocks, c.posts, expanded);
		for (const std::string& s : expanded) out.push_back(s + "_0");
	}
	sortUnique(out);
}

std::vector<std::string> CParseInfo::getMultipleLambda() {
	Names all;
	for (const CParseInfo& c : class_data) collect(c.lambda, all);
	std::sort(all.begin(), all.end());
	Names twice;
	// After sorting, repeats are neighbours. For a, a, a the second a is recorded and the third is
	// skipped because twice already ends with it, so a repeated name is returned once.
	for (size_t i = 1; i < all.size(); ++i)
		if (all[i] == all[i - 1] && (twice.empty() || twice.back() != all[i])) twice.push_back(all[i]);
	return twice;
}

void CParseInfo::getLocalLambda(std::vector<std::string>& out) { out = lambda; }

bool CParseInfo::isMainLambda(std::string name) { return contains(mainLambda, name); }

bool CParseInfo::isControlLambda(std::string className) {
	const int code = getClassCode(className);
	if (code < 0) return false;
	const CParseInfo& c = class_data[static_cast<size_t>(code)];
	return std::any_of(c.controls.begin(), c.controls.end(),
	                   [&c](const std::string& control) { return contains(c.lambda, control); });
}

// Call it after the classes are filed, since it edits class_data only. Shocks are gathered from
// all classes first, so a parameter is removed even when another class declares the shock. Entries
// are blanked, not erased, and blanks never match, so a second run changes nothing.
void CParseInfo::removeParamIfShock() {
	Names allShocks;
	for (const CParseInfo& c : class_data) collect(c.shocks, allShocks);
	for (CParseInfo& c : class_data) {
		for (std::string& p : c.params)
			if (contains(allShocks, p)) p.clear();
		for (std::string& q : c.localParams) {
			if (!contains(allShocks, q)) continue;
			// Copied before q is cleared; the entry in localShocks lets getShocksWithPost expand
			// the shock by postfix.
			c.localShocks.push_back(q);
			q.clear();
		}
	}
}

// Counts a local variable once per postfix: with postfixes a and b, a local x and a non-local y
// make three variables, so nEQ must be 3.
std::string TARN::checkModel() {
	std::vector<std::string> vars;
	parseInfo.getVarsWithPost(vars);
	const int nvar = static_cast<int>(vars.size());
	if (nvar == parseInfo.nEQ) return "OK";
	return "number of variables and equations do not match, nvar=" + std::to_string(nvar) +
	       " ,neq=" + std::to_string(parseInfo.nEQ);
}
