// The digest by which the model description names the other files of its
// set: the definition (the length and sum of byte(k) * base^k modulo two
// primes, reduced byte by byte here), and the same digest from the toolbox,
// which computes it in doubles block by block, on lengths around its chunks
// and blocks.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "fileDigest.h"

namespace {

std::string definition(const std::string& bytes) {
	std::string digest = std::to_string(bytes.size());
	for (auto [prime, base] : {std::pair<uint64_t, uint64_t>{67108859, 1000003}, {67108837, 2654435}}) {
		uint64_t hash = 0, power = 1;
		for (unsigned char b : bytes) {
			hash = (hash + b * power) % prime;
			power = power * base % prime;
		}
		digest += ":" + std::to_string(hash);
	}
	return digest;
}

TEST(FileDigest, MatchesItsDefinitionAndTheToolbox) {
	ScratchDir scratch("digest");
	std::mt19937 random(24);
	// Around a chunk (4096 bytes) and a block of the toolbox (4 MiB); the
	// largest all 255, where the sums are largest.
	const size_t lengths[] = {0, 1, 4095, 4096, 4097, (4u << 20) - 1, (4u << 20) + 4097};
	std::vector<std::string> digests;
	std::string files;
	for (size_t i = 0; i < std::size(lengths); ++i) {
		std::string bytes(lengths[i], '\xff');
		if (i + 1 < std::size(lengths))
			for (char& b : bytes) b = static_cast<char>(random());
		digests.push_back(fileDigest(bytes));
		EXPECT_EQ(digests.back(), definition(bytes)) << lengths[i] << " bytes";
		const std::string path = scratch.dir + std::to_string(i);
		std::ofstream(path, std::ios::binary) << bytes;
		files += (i ? ", '" : "'") + path + "'";
	}
	// One byte changed, or two swapped, changes the digest.
	const std::string text = "M.name = 'rbc';\n";
	std::string changed = text, swapped = text;
	changed[0] = 'N';
	std::swap(swapped[2], swapped[3]);
	EXPECT_NE(fileDigest(changed), fileDigest(text));
	EXPECT_NE(fileDigest(swapped), fileDigest(text));

	const std::string command = "/usr/bin/octave-cli --no-gui --norc --no-history --no-window-system --quiet --eval \"" +
	                            std::string("addpath('") + TARN_SOURCE_DIR + "/matlab'); files = {" + files +
	                            "}; for i = 1:numel(files), disp(tarn.internal.file_digest(files{i})); end\"";
	FILE* out = popen(command.c_str(), "r");
	ASSERT_NE(out, nullptr);
	std::string printed;
	char line[256];
	while (fgets(line, sizeof line, out)) printed += line;
	EXPECT_EQ(pclose(out), 0) << printed;
	std::string expected;
	for (const std::string& d : digests) expected += d + "\n";
	EXPECT_EQ(printed, expected);
}

}  // namespace
