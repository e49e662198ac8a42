#include "fileDigest.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

// The bytes are taken in chunks of `chunk`: a chunk's sum weighted by the
// powers of the base within it needs no reduction (it stays below 2^47),
// and only the chunk's sum is reduced and weighted by the power of the base
// at which the chunk starts. MATLAB forms the chunks' sums as one matrix
// product.
constexpr size_t chunk = 4096;

struct PolynomialHash {
	uint64_t prime;
	uint64_t base;
};
constexpr std::array<PolynomialHash, 2> hashes{{{67108859, 1000003}, {67108837, 2654435}}};

}  // namespace

// Both hashes in one pass over the bytes: sum over k of bytes[k] * base^k,
// modulo prime.
std::string fileDigest(const std::string& bytes) {
	std::array<std::vector<uint32_t>, 2> powers;  // base^0 .. base^(chunk-1)
	std::array<uint64_t, 2> chunkPower{}, total{}, start{};
	for (size_t h = 0; h < hashes.size(); ++h) {
		uint64_t power = 1;
		for (size_t c = 0; c < chunk; ++c) {
			powers[h].push_back(static_cast<uint32_t>(power));
			power = power * hashes[h].base % hashes[h].prime;
		}
		chunkPower[h] = power;
		start[h] = 1;  // base^(the first index of the chunk)
	}
	const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
	for (size_t first = 0; first < bytes.size(); first += chunk) {
		const size_t n = std::min(chunk, bytes.size() - first);
		std::array<uint64_t, 2> sum{};
		for (size_t c = 0; c < n; ++c) {
			const uint64_t b = data[first + c];
			sum[0] += b * powers[0][c];
			sum[1] += b * powers[1][c];
		}
		for (size_t h = 0; h < hashes.size(); ++h) {
			total[h] = (total[h] + sum[h] % hashes[h].prime * start[h]) % hashes[h].prime;
			start[h] = start[h] * chunkPower[h] % hashes[h].prime;
		}
	}
	return std::to_string(bytes.size()) + ":" + std::to_string(total[0]) + ":" + std::to_string(total[1]);
}
