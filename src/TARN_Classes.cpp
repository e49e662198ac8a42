/*
 * Arithmetic and ordering of time indices, where infinity absorbs every sum and sorts after all
 * integers; asking an infinite index for its integer throws the exception built here.
 */
#include "TARN_Classes.h"

TARNException::TARNException(std::string message, std::string location) {
	this->message = message;
	this->location = location;
}

int int_or_inf::getInt() const {
	if (!isI) throw TARNException("Internal parser error", "int or inf::getInt()");
	return i;
}

bool int_or_inf::operator==(const int_or_inf& o) const {
	if (!isI || !o.isI) return !isI && !o.isI;
	return i == o.i;
}

// Infinity is less than nothing, itself included, which keeps the order strict.
bool int_or_inf::operator<(const int_or_inf& o) const {
	if (!isI) return false;
	if (!o.isI) return true;
	return i < o.i;
}

int_or_inf int_or_inf::operator+(const int_or_inf& o) const {
	if (!isI || !o.isI) return int_or_inf('i');
	// Wraps like 32-bit integers do; computed unsigned to stay defined.
	return int_or_inf(static_cast<int>(static_cast<unsigned>(i) + static_cast<unsigned>(o.i)));
}

int_or_inf int_or_inf::operator+(int n) const { return *this + int_or_inf(n); }
