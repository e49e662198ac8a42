#ifndef TARN_UTILS_H
#define TARN_UTILS_H

#include <cstdint>
#include <string>

#include "TARN_Classes.h"

namespace utils {

// Exact equality of two NUL-terminated texts; neither may be null.
bool match(const char* a, const char* b);

// "inf" gives infinity; any other text its atoi value.
int_or_inf atof(const char* s);

void int2str(int n, std::string& out);

// Time-index suffix of generated names: "_0", "_f<n>", "_l<n>" or "_ss".
void int2name(int_or_inf x, std::string& out);

// Inverse of int2name for a suffix given without its underscore:
// "f3" -> "3", "l2" -> "-2", anything else -> "0".
void name2str(std::string& name, std::string& out);

// Mixes the bits of a hash, so that hashes of parts combine into one whose
// low bits depend on all of them (the finalizer of SplitMix64).
inline uint64_t mixBits(uint64_t x) {
	x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9u;
	x = (x ^ (x >> 27)) * 0x94d049bb133111ebu;
	return x ^ (x >> 31);
}

}  // namespace utils

#endif
