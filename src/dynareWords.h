#ifndef TARN_DYNAREWORDS_H
#define TARN_DYNAREWORDS_H

#include <cstddef>

// The names that Dynare rejects, as the installed Dynare rejects them:
// src/dynareWords.cpp is written by scripts/dynare-words.sh, which says how
// it finds them.
namespace dynareWords {

// The roles of a name in the export, as flags.
enum Role : unsigned { variable = 1, shock = 2, parameter = 4, local = 8 };

// A word of Dynare's language, in lower case, and the roles in which Dynare
// rejects it.
struct Word {
	const char* word;
	unsigned roles;
};

// In strcmp order.
extern const Word words[];
extern const size_t wordCount;

// The MATLAB names that Dynare's driver cannot give a parameter, in strcmp
// order and compared with their case.
extern const char* const workspaceNames[];
extern const size_t workspaceNameCount;

}  // namespace dynareWords

#endif
