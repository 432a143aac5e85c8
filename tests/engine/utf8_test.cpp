/*
 * Checks the UTF-8 validator and the white-space helpers against fixed values. The validator
 * returns the offset of the first bad byte, or the size of the text if it is well formed. White
 * space is tested one code point at a time, then as byte counts at both ends of a string.
 */
#include "engine/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace tezora {
namespace {

struct Utf8Row {
  const char* name;
  std::string bytes;
  // For a broken sequence this is the offset of its first byte, not of the byte that breaks it:
  // "ab" before a surrogate gives 2. The seven Assamese characters take three bytes each, so the
  // valid row gives 21.
  std::size_t first_invalid;
};

TEST(Utf8, AcceptsWellFormedAndFindsTheFirstBadByte) {
  const Utf8Row rows[] = {
      {"empty", "", 0},
      {"ascii", "abc", 3},
      {"assamese", "\u0985\u09B8\u09AE\u09C0\u09AF\u09BC\u09BE", 21},
      {"bom", "\xEF\xBB\xBFx", 4},
      {"largest code point", "\xF4\x8F\xBF\xBF", 4},
      {"lone continuation", "a\x80", 1},
      {"overlong two bytes", "a\xC0\xAF", 1},
      {"overlong three bytes", "\xE0\x80\xAF", 0},
      {"overlong four bytes", "\xF0\x80\x80\xAF", 0},
      {"surrogate", "ab\xED\xA0\x80", 2},
      {"above U+10FFFF", "\xF4\x90\x80\x80", 0},
      {"F5 lead byte", "\xF5\x80\x80\x80", 0},
      {"truncated at end", "\xE0\xA6", 0},
      {"truncated before ascii", "\xE0\xA6x", 0},
  };
  for (const Utf8Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(first_invalid_utf8(row.bytes), row.first_invalid);
  }
}

TEST(Utf8, WhiteSpaceIsExactlyTheTwentyNineCodePoints) {
  int count = 0;
  // Adds one for each code point accepted. The total fixes the size of the set, and the samples
  // below fix some of its members and near misses.
  for (char32_t c = 0; c < 0x110000; ++c) count += is_white_space(c);
  EXPECT_EQ(count, 29);
  for (char32_t c : {U'\u200B', U'\u200C', U'\u200D', U'\uFEFF'}) EXPECT_FALSE(is_white_space(c));
  for (char32_t c : {U'\t', U'\x1F', U'\u0085', U'\u00A0', U'\u1680', U'\u200A', U'\u2029',
                     U'\u202F', U'\u205F', U'\u3000'}) {
    EXPECT_TRUE(is_white_space(c));
  }
}

TEST(Utf8, TrimsWhiteSpaceOfEveryWidthAtBothEnds) {
  // Seven bytes of white space stand at each end. The trailing count must stop at U+200B, which
  // has no width but is not white space.
  std::string text = "\u3000\u00A0 \t\u0995\u200B \u00A0\u2029\n";
  EXPECT_EQ(leading_white_space(text), 3 + 2 + 1 + 1);
  EXPECT_EQ(trailing_white_space(text), 1 + 2 + 3 + 1);
  EXPECT_EQ(trailing_white_space("\u200B"), 0u);
  EXPECT_EQ(leading_white_space("   "), 3u);
}

}  // namespace
}  // namespace tezora
