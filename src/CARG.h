#ifndef TARN_CARG_H
#define TARN_CARG_H

#include <string>

#include "TARN_Classes.h"

enum TYPE { PAR = 0, VAR = 1, SHK = 2 };

// One entry of the code table.
struct TYPES {
	std::string name;
	int_or_inf index;
	TYPE type = PAR;
};

// A symbol at a time index: what the differentiation engine differentiates by.
struct ARG {
	const char* id = nullptr;  // not owned
	int_or_inf index;
	bool isVar = false;
	bool isParam = false;
	bool isShock = false;
	int code = -1;
};

#endif
