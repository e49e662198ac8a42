/*
 * Forms the names of the generated files and looks for reasons not to use them. The checks build
 * each name with generatedPath, so they judge the same names that its other callers get; an empty
 * answer means no problem.
 */
#include "outputName.h"

#include <sys/stat.h>

namespace {

// The longest name MATLAB tells apart in full.
const size_t matlabNameLimit = 63;

// Plain ASCII ranges, since isalpha depends on the locale.
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isNameChar(char c) { return isLetter(c) || (c >= '0' && c <= '9') || c == '_'; }

std::string withoutExtension(const std::string& file) { return file.substr(0, file.rfind('.')); }

bool sameFile(const std::string& a, const std::string& b) {
	// Device and inode identify a file even through links or another spelling of its path. An
	// output that does not exist yet matches nothing.
	struct stat sa, sb;
	return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

std::string generatedPath(const std::string& directory, const std::string& base, const std::string& kind) {
	// The directory is put in front as it is, so it must be empty or end in a separator.
	return directory + (base.empty() ? kind : base + "_" + kind);
}

std::string outputProblem(const std::string& model, const std::string& directory, const std::string& base,
                          const std::vector<std::string>& kinds) {
	if (!base.empty()) {
		std::string invalid = "output name '" + base + "' is not a valid MATLAB function name: ";
		if (!isLetter(base[0])) return invalid + "it must begin with a letter";
		for (char c : base)
			if (!isNameChar(c)) return invalid + "it may hold only letters, digits and underscores";
		for (const std::string& kind : kinds) {
			std::string function = withoutExtension(generatedPath("", base, kind));
			if (function.size() > matlabNameLimit)
				return invalid + function + " would be longer than " + std::to_string(matlabNameLimit) + " characters";
		}
	}
	// Done for an empty base too, as a kind alone can name the model file.
	for (const std::string& kind : kinds) {
		std::string path = generatedPath(directory, base, kind);
		if (sameFile(path, model)) return "output file " + path + " would overwrite the model file";
	}
	return "";
}
