#include "fileDigest.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The bytes are taken in chunks of `chunk`: a chunk's sum weighted by the
// powers of the base within it needs no reduction (below 2^47), and only the
// chunk's total is reduced and weighted by the power of the base at which
// the chunk starts. MATLAB forms the chunks' sums as one matrix product.
constexpr size_t chunk = 4096;

struct PolynomialHash {
	uint64_t prime;
	uint64_t base;
};
constexpr PolynomialHash hashes[] = {{67108859, 1000003}, {67108837, 2654435}};

// sum over k of bytes[k] * base^k, modulo prime.
uint64_t polynomialHash(const std::string& bytes, PolynomialHash h) {
	std::vector<uint64_t> powers(chunk);
	uint64_t power = 1;
	for (uint64_t& p : powers) {
		p = power;
		power = power * h.base % h.prime;
	}
	const uint64_t chunkPower = power;  // base^chunk
	uint64_t total = 0, start = 1;       // start: base^(first index of the chunk)
	for (size_t first = 0; first < bytes.size(); first += chunk) {
		const size_t n = std::min(chunk, bytes.size() - first);
		uint64_t sum = 0;
		for (size_t c = 0; c < n; ++c) sum += static_cast<unsigned char>(bytes[first + c]) * powers[c];
		total = (total + sum % h.prime * start) % h.prime;
		start = start * chunkPower % h.prime;
	}
	return total;
}

}  // namespace

std::string fileDigest(const std::string& bytes) {
	std::string digest = std::to_string(bytes.size());
	for (const PolynomialHash& h : hashes) digest += ":" + std::to_string(polynomialHash(bytes, h));
	return digest;
}
