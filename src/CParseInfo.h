#ifndef TARN_CPARSEINFO_H
#define TARN_CPARSEINFO_H

#include <string>
#include <unordered_set>
#include <vector>

// The model's symbol tables. The model-level object keeps one entry per
// finished class in class_data; its own name lists are the work area of the
// class being parsed. An empty name marks a removed entry and is skipped by
// every query.
class CParseInfo {
public:
	std::vector<CParseInfo> class_data;
	int nEQ = 0;
	int nNEQ = 0;
	int n_eq = 0;
	int n_leq = 0;
	int n_geq = 0;
	int n_s = 0;

private:
	std::string class_name;
	std::vector<std::string> vars;
	std::vector<std::string> params;
	std::vector<std::string> shocks;
	std::vector<std::string> func;
	std::vector<std::string> lambda;
	std::vector<std::string> controls;
	std::vector<std::string> mainLambda;
	std::vector<std::string> posts;
	std::vector<std::string> localParams;
	std::vector<std::string> localVars;
	std::vector<std::string> localShocks;
	// The names in each list that the add functions fill, so that adding a
	// name tests membership without searching the list.
	struct Known {
		std::unordered_set<std::string> vars, params, shocks, func, lambda, posts, localParams, localVars;
	} known;
	// The shocks of all classes, for isShock; rebuilt after a class is added.
	std::unordered_set<std::string> shockIndex;
	bool shockIndexValid = false;

	// One list of every class, without empty names, sorted, each name once.
	void collectSorted(std::vector<std::string> CParseInfo::*list, std::vector<std::string>& out);

public:
	bool addVar(std::string name);
	bool addParam(std::string name);
	bool addShock(std::string name);
	bool addFunc(std::string name);
	void addPost(std::string name);
	void addLocalVar(std::string name);
	void addLocalParam(std::string name);
	void addControl(std::string name);
	bool addLambda(std::string name);
	bool addMainLambda(std::string name);

	void addClass(std::string name);
	void duplicate(CParseInfo& target);
	void clear();
	int getClassCode(std::string name);

	void getVars(std::vector<std::string>& out);
	void getParams(std::vector<std::string>& out);
	void getShocks(std::vector<std::string>& out);
	void getLambda(std::vector<std::string>& out);
	void getVarsWithPost(std::vector<std::string>& out);
	void getParamsWithPost(std::vector<std::string>& out);
	void getShocksWithPost(std::vector<std::string>& out);
	void getVarsWithPostAndIndex(std::vector<std::string>& out, bool withShocks);
	std::vector<std::string> getMultipleLambda();

	void getLocalLambda(std::vector<std::string>& out);
	bool isMainLambda(std::string name);
	bool isControlLambda(std::string className);
	void removeParamIfShock();
	// Whether a class of the model declares the shock `name`.
	bool isShock(const std::string& name);

	// Read access for the stages and tests.
	const std::string& getClassName() const { return class_name; }
	const std::vector<std::string>& getVarList() const { return vars; }
	const std::vector<std::string>& getParamList() const { return params; }
	const std::vector<std::string>& getShockList() const { return shocks; }
	const std::vector<std::string>& getFuncList() const { return func; }
	const std::vector<std::string>& getLambdaList() const { return lambda; }
	const std::vector<std::string>& getControlList() const { return controls; }
	const std::vector<std::string>& getMainLambdaList() const { return mainLambda; }
	const std::vector<std::string>& getPostList() const { return posts; }
	const std::vector<std::string>& getLocalParamList() const { return localParams; }
	const std::vector<std::string>& getLocalVarList() const { return localVars; }
	const std::vector<std::string>& getLocalShockList() const { return localShocks; }
};

#endif
