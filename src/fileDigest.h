#ifndef TARN_FILEDIGEST_H
#define TARN_FILEDIGEST_H

#include <string>

// The digest by which the model description names the other files of its
// set, so that the toolbox can tell a set whose files were written by
// different compiles (one killed while it replaced them). It guards against
// accidents, not attackers: the length of the file and two polynomial hashes
// of its bytes modulo primes below 2^26, as "<bytes>:<hash>:<hash>" in
// decimal. Every intermediate value stays below 2^53, so MATLAB computes the
// same digest in doubles, with one matrix product per block of the file
// (tarn.internal.file_digest).
std::string fileDigest(const std::string& bytes);

#endif
