#ifndef TARN_CLASSES_H
#define TARN_CLASSES_H

#include <string>

// The one exception type of the library. No handler catches it by type: it
// travels to the nearest catch-all, which replaces it by its own message.
class TARNException {
public:
	std::string message;
	std::string location;
	TARNException(std::string message, std::string location);
	TARNException(const TARNException&) = default;
	~TARNException() = default;
};

// A time index: an integer offset from the current period, or infinity for
// the steady state.
class int_or_inf {
	int i;
	bool isI;

public:
	int_or_inf(int n) : i(n), isI(true) {}
	int_or_inf() : i(0), isI(true) {}
	// Infinity; the character is not looked at (callers pass 'i').
	explicit int_or_inf(char) : i(0), isI(false) {}

	bool isInt() const { return isI; }
	int getInt() const;
	bool operator==(const int_or_inf& o) const;
	bool operator!=(const int_or_inf& o) const { return !(*this == o); }
	bool operator<(const int_or_inf& o) const;
	int_or_inf operator+(const int_or_inf& o) const;
	int_or_inf operator+(int n) const;
};

#endif
