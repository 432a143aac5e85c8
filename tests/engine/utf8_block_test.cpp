// The UTF-8 check takes plain 32-byte blocks at once; it must still report
// the first bad byte exactly, wherever a block boundary falls.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/utf8.h"

namespace tezora {
namespace {

// The well-formed table of the Unicode Standard (Table 3-7), one sequence at a time.
std::size_t first_invalid_by_the_table(std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char b = s[i];
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (b < 0x80) length = 1;
    else if (b >= 0xC2 && b <= 0xDF) length = 2;
    else if (b >= 0xE0 && b <= 0xEF) length = 3, low = b == 0xE0 ? 0xA0 : 0x80, high = b == 0xED ? 0x9F : 0xBF;
    else if (b >= 0xF0 && b <= 0xF4) length = 4, low = b == 0xF0 ? 0x90 : 0x80, high = b == 0xF4 ? 0x8F : 0xBF;
    else return i;
    if (length > 1 && (i + 1 >= text.size() || s[i + 1] < low || s[i + 1] > high)) return i;
    for (std::size_t k = 2; k < length; ++k) {
      if (i + k >= text.size() || (s[i + k] & 0xC0) != 0x80) return i;
    }
    i += length;
  }
  return text.size();
}

TEST(Utf8Blocks, FindsTheFirstBadByteWhereverItFalls) {
  const std::vector<std::string> pieces = {"a", " ", "\u0995", "\u09F0", "\u09CD", "\u0964", "\u201C", "\u00E9",
                                           "\U0001F600", "\u0800", "\u0FFF"};
  const std::vector<std::string> bad = {"\x80", "\xE0", "\xE0\xA6", "\xE0\x80\x80", "\xED\xA0\x80", "\xC0\xAF",
                                        "\xFF", "\xE0\xA6\x41", "\xF4\x90\x80\x80"};
  std::mt19937 rng(11);
  auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const std::size_t length = pick(200);
    // Mostly Bengali and ASCII, as real text, so that whole blocks are plain.
    while (text.size() < length) text += pieces[pick(4) == 0 ? pick(pieces.size()) : pick(4)];
    if (round % 2 == 1) text.insert(pick(text.size() + 1), bad[pick(bad.size())]);
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_EQ(first_invalid_utf8(text), first_invalid_by_the_table(text));
  }
}

// Every offset of plain texts whose characters end at every phase of a block.
TEST(Utf8Blocks, FindsABadByteAtEveryOffset) {
  const auto repeated = [](const std::string& piece) {
    std::string text;
    while (text.size() < 100) text += piece;
    return text;
  };
  const std::vector<std::string> plains = {repeated("a"), repeated("\u0995"), repeated("\u09F0a")};
  const std::vector<std::string> bad = {"\x80", "\xE0", "\xE0\xA6\x41", "\xC0\xAF"};
  for (const std::string& plain : plains) {
    for (std::size_t at = 0; at <= plain.size(); ++at) {
      for (const std::string& piece : bad) {
        const std::string text = plain.substr(0, at) + piece + plain.substr(at);
        SCOPED_TRACE(testing::Message() << "at " << at << " in a text of " << plain.size() << " bytes");
        ASSERT_EQ(first_invalid_utf8(text), first_invalid_by_the_table(text));
      }
    }
  }
}

}  // namespace
}  // namespace tezora
