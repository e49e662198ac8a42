// Texts from outside in generated files: ordinary texts stay as they are,
// nothing else can end the comment, literal or tag that holds it.

#include <gtest/gtest.h>

#include <string>

#include "generatedText.h"

namespace {

struct Case {
	std::string text, comment, literal, tag;
};

TEST(GeneratedText, EscapesWhatCouldEndItsContext) {
	const Case cases[] = {
	    {"models/rbc.tarn", "models/rbc.tarn", "'models/rbc.tarn'", "models/rbc.tarn"},
	    {"C:\\m\\it's", "C:\\m\\it's", "'C:\\m\\it''s'", "C:\\m\\it\\x27s"},
	    {"", "", "''", ""},
	    {"a\nb\r\tc", "a\\nb\\r\\tc", "['a' char(10) 'b' char(13) char(9) 'c']", "a\\nb\\r\\tc"},
	    {std::string("\x1b[2J\x7f\0z", 7), "\\x1b[2J\\x7f\\x00z", "[char(27) '[2J' char(127) char(0) 'z']",
	     "\\x1b[2J\\x7f\\x00z"},
	    {"@{x} @ {y} a@b", "\\x40{x} @ {y} a@b", "'@{x} @ {y} a@b'", "\\x40{x} @ {y} a@b"},
	    {"caf\xc3\xa9", "caf\xc3\xa9", "['caf' char(195) char(169)]", "caf\xc3\xa9"},
	};
	for (const Case& c : cases) {
		EXPECT_EQ(commentText(c.text), c.comment) << c.text;
		EXPECT_EQ(matlabLiteral(c.text), c.literal) << c.text;
		EXPECT_EQ(dynareTagValue(c.text), c.tag) << c.text;
	}
}

}  // namespace
