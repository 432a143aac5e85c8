// The pass's skip filter must never skip a place where a key matches:
// compared with trying every key at every byte, with characters of every
// width, characters that the filter gives the same code, and stray bytes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/correction_table.h"
#include "engine/table_pass.h"

namespace tezora {
namespace {

PassResult every_key_at_every_byte(std::string_view text, const CorrectionTable& table) {
  PassResult result;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t best = table.keys.size();
    for (std::size_t k = 0; k < table.keys.size() && best == table.keys.size(); ++k) {
      const std::string& key = table.keys[k];
      if (!key.empty() && text.substr(pos, key.size()) == key) best = k;
    }
    if (best == table.keys.size()) {
      result.text += text[pos++];
      continue;
    }
    result.text += table.replacements[best];
    result.found.push_back(static_cast<std::uint32_t>(best));
    pos += table.keys[best].size();
  }
  return result;
}

TEST(SkipFilter, AgreesWithTryingEveryKeyOnLongTexts) {
  // দ is E0 A6 A6: its last byte is also the middle byte of ক and ৰ's neighbours.
  // é and i, “ and U+001C, 😀 and U+0000 share their codes in the filter.
  const std::vector<std::string> letters = {"a", " ", "|", "x", "i", "\u00E9", "\u0995", "\u09F0", "\u09CD",
                                            "\u09A6", "\u09BE", "\u201C", "\x1C", std::string(1, '\0'),
                                            "\u0964", "\U0001F600"};
  const std::vector<std::string> stray = {"\xA6", "\xE0", "\xFF", "\xE0\xA6"};
  std::mt19937 rng(7);
  auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  auto word = [&](std::size_t max_letters) {
    std::string w;
    for (std::size_t n = 1 + pick(max_letters); n > 0; --n) w += letters[pick(letters.size())];
    return w;
  };

  for (int round = 0; round < 200; ++round) {
    std::string contents;
    std::vector<std::string> keys;
    for (std::size_t n = 1 + pick(30); n > 0; --n) {
      std::string key = !keys.empty() && pick(3) == 0 ? keys[pick(keys.size())] + word(2) : word(4);
      keys.push_back(key);
      contents += "'" + key + "'," + word(2) + "\n";
    }
    const CorrectionTable table = parse_table(contents, ',');
    const bool with_stray_bytes = round % 4 == 3;

    for (int t = 0; t < 10; ++t) {
      std::string text;
      while (text.size() < 40 + pick(400)) {
        const std::size_t roll = pick(10);
        text += roll < 4 ? keys[pick(keys.size())] : with_stray_bytes && roll == 4 ? stray[pick(stray.size())] : word(3);
      }
      SCOPED_TRACE("round " + std::to_string(round) + ", text " + text);
      const PassResult fast = apply_table(text, table);
      const PassResult slow = every_key_at_every_byte(text, table);
      ASSERT_EQ(fast.text, slow.text);
      ASSERT_EQ(fast.found, slow.found);
    }
  }
}

}  // namespace
}  // namespace tezora
