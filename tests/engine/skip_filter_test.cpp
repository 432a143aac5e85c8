// The pass's skip filter must never skip a place where a key matches:
// compared with trying every key at every character, with characters of every
// width, characters that the filter gives the same code, and stray bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/character_filter.h"
#include "engine/correction_table.h"
#include "engine/table_pass.h"
#include "naive_matcher.h"
#include "random_words.h"

namespace tezora {
namespace {

TEST(SkipFilter, AgreesWithTryingEveryKeyOnLongTexts) {
  // দ is E0 A6 A6: its last byte is also the middle byte of ক and ৰ's neighbours.
  // é and i, “ and U+001C, 😀 and U+0000 share their codes in the filter.
  const std::vector<std::string> letters = {"a", " ", "|", "x", "i", "\u00E9", "\u0995", "\u09F0", "\u09CD",
                                            "\u09A6", "\u09BE", "\u201C", "\x1C", std::string(1, '\0'),
                                            "\u0964", "\U0001F600"};
  const std::vector<std::string> stray = {"\xA6", "\xE0", "\xFF", "\xE0\xA6"};
  RandomWords random(letters, 7);

  for (int round = 0; round < 200; ++round) {
    std::string contents;
    std::vector<std::string> keys;
    for (std::size_t n = 1 + random.pick(30); n > 0; --n) {
      std::string key = !keys.empty() && random.pick(3) == 0 ? keys[random.pick(keys.size())] + random.word(2) : random.word(4);
      keys.push_back(key);
      contents += "'" + key + "'," + random.word(2) + "\n";
    }
    CorrectionTable table = parse_table(contents, ',');
    const bool with_stray_bytes = round % 4 == 3;
    // Every other round on the plain path, whatever the machine has.
    table.matcher.filter.by_vectors = round % 2 == 0;

    for (int t = 0; t < 10; ++t) {
      std::string text;
      while (text.size() < 40 + random.pick(400)) {
        const std::size_t roll = random.pick(10);
        text += roll < 4 ? keys[random.pick(keys.size())] : with_stray_bytes && roll == 4 ? stray[random.pick(stray.size())] : random.word(3);
      }
      SCOPED_TRACE("round " + std::to_string(round) + (table.matcher.filter.by_vectors ? "" : ", plain") + ", text " + text);
      const PassResult fast = apply_table(text, table);
      const PassResult slow = naive_pass(text, table);
      ASSERT_EQ(fast.text, slow.text);
      ASSERT_EQ(fast.found, slow.found);
    }
  }
}

TEST(SkipFilter, FindsTheSamePlacesWithVectorsAndWithout) {
  const std::vector<std::string> letters = {"a", " ", "|", "\u00E9", "\u0995", "\u09F0", "\u09CD", "\u09A6",
                                            "\u09BE", "\u201C", "\U0001F600", "\xA6", "\xE0\xA6"};
  RandomWords random(letters, 8);
  for (int round = 0; round < 100; ++round) {
    CharacterFilter vectors = make_filter(64);
    for (unsigned bit = 0; bit < 8; ++bit) {
      std::vector<std::string> keys;
      for (std::size_t n = random.pick(8); n > 0; --n) keys.push_back(random.word(7));
      add_keys(vectors, keys, bit);
    }
    CharacterFilter plain = vectors;
    plain.by_vectors = false;
    std::string text;
    for (std::size_t n = random.pick(300); n > 0; --n) text += random.letter();
    SCOPED_TRACE("round " + std::to_string(round) + ", text " + text);
    Candidates by_vectors, by_plain;
    find_candidates(text, vectors, 0xFF, by_vectors);
    find_candidates(text, plain, 0xFF, by_plain);
    ASSERT_EQ(by_vectors, by_plain);
    // A range inside the text, as a line is looked at again after a change.
    const std::size_t from = random.pick(text.size() + 1), to = from + random.pick(text.size() - from + 1);
    for (auto& places : by_vectors) places.clear();
    for (auto& places : by_plain) places.clear();
    add_candidates(text, from, to, vectors, 0xFF, by_vectors);
    add_candidates(text, from, to, plain, 0xFF, by_plain);
    ASSERT_EQ(by_vectors, by_plain);
  }
}

}  // namespace
}  // namespace tezora
