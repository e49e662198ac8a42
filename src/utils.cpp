/*
 * Converts time indices between text, numbers and the suffixes of generated names; atof recognises
 * infinity through match, and int2name takes its digits from int2str.
 */
#include "utils.h"

#include <cstdio>
#include <cstdlib>

namespace utils {

bool match(const char* a, const char* b) {
	while (*a == *b) {
		if (*a == '\0') return true;
		++a;
		++b;
	}
	return false;
}

int_or_inf atof(const char* s) {
	// Tested first, since atoi would turn "inf" into 0.
	if (match(s, "inf")) return int_or_inf('i');
	return int_or_inf(std::atoi(s));
}

void int2str(int n, std::string& out) {
	// Room for the longest 32-bit value, "-2147483648": 11 characters and the terminator.
	char buf[12];
	std::snprintf(buf, sizeof buf, "%d", n);
	out = buf;
}

void int2name(int_or_inf x, std::string& out) {
	if (!x.isInt()) {
		out = "_ss";
		return;
	}
	int n = x.getInt();
	std::string digits;
	if (n == 0) {
		out = "_0";
	} else if (n > 0) {
		int2str(n, digits);
		out = "_f" + digits;
	} else {
		int2str(n, digits);
		// For -2, digits is "-2" and the suffix "_l2"; cutting the text avoids negating n, which
		// would overflow for the smallest int.
		out = "_l" + digits.substr(1);  // drop the sign
	}
}

void name2str(std::string& name, std::string& out) {
	out.clear();
	// Only the first letter is tested; what follows it is copied without being read as a number.
	if (!name.empty() && name[0] == 'l')
		out = "-" + name.substr(1);
	else if (!name.empty() && name[0] == 'f')
		out = name.substr(1);
	else
		out = "0";
}

}  // namespace utils
