// The prepared matchers of the shipped tables, which are large and full of
// keys that begin alike (ৰ/র and nukta twins, stems with endings), against
// trying every key at every character.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/category.h"
#include "engine/correction_table.h"
#include "engine/line_corrector.h"
#include "engine/table_pass.h"
#include "naive_matcher.h"
#include "random_words.h"

namespace tezora {
namespace {

Tables shipped_tables() {
  auto loaded = load_tables(TEZORA_SHIPPED_TABLES);
  if (const Error* error = std::get_if<Error>(&loaded)) ADD_FAILURE() << describe(*error);
  return std::get<Tables>(std::move(loaded));
}

// Keys of `tables` whole, cut short, with one letter changed, and letters
// between them: places where keys match and many where they nearly do.
std::string text_near_keys(const Tables& tables, RandomWords& random, std::size_t pieces) {
  std::string text;
  for (std::size_t n = pieces; n > 0; --n) {
    const CorrectionTable& table = tables[random.pick(tables.size())];
    if (table.keys.empty()) continue;
    std::string key = table.keys[random.pick(table.keys.size())];
    const std::size_t roll = random.pick(4);
    if (roll == 1) key = key.substr(0, random.pick(key.size() + 1));
    if (roll == 2 && key.size() >= 3) key.replace(random.pick(key.size() / 3) * 3, 3, random.letter());
    text += key;
    text += random.pick(3) == 0 ? " " : random.letter();
  }
  return text + "\n";
}

const std::vector<std::string> kLetters = {"\u0995", "\u09BE", "\u09BF", "\u09C0", "\u09F0", "\u09B0", "\u09CD",
                                           "\u09BC", "\u09DF", " ", "|", "\u0964", "\u201C", "?"};

TEST(ShippedTables, EachPassAgreesWithTheNaiveMatcher) {
  Tables tables = shipped_tables();
  RandomWords random(kLetters, 17);
  std::size_t findings = 0;
  for (int round = 0; round < 8; ++round) {
    const std::string text = text_near_keys(tables, random, 80);
    for (Category c : kPassOrder) {
      CorrectionTable& table = tables[index_of(c)];
      const PassResult slow = naive_pass(text, table);
      findings += slow.found.size();
      for (bool vectors : {true, false}) {
        table.matcher.filter.by_vectors = vectors;
        SCOPED_TRACE(std::string(category_name(c)) + (vectors ? "" : ", plain") + ", round " + std::to_string(round));
        const PassResult fast = apply_table(text, table);
        ASSERT_EQ(fast.text, slow.text);
        ASSERT_EQ(fast.found, slow.found);
      }
    }
  }
  EXPECT_GT(findings, 8u * 80u / 2);  // the texts are mostly keys
}

TEST(ShippedTables, TheLineCorrectorAgreesWithThePassesOneAfterAnother) {
  Tables tables = shipped_tables();
  RandomWords random(kLetters, 18);
  for (int round = 0; round < 40; ++round) {
    for (CorrectionTable& table : tables) table.matcher.filter.by_vectors = round % 2 == 0;
    // No white space at the end, so that the clean-ups leave the passes' text as it is.
    std::string line = text_near_keys(tables, random, 30);
    line.insert(line.size() - 1, "\u0995");
    SCOPED_TRACE("round " + std::to_string(round) + ", line " + line);
    std::string text = line;
    std::array<FindingList, kCategoryCount> found;
    for (Category c : kPassOrder) {
      PassResult pass = naive_pass(text, tables[index_of(c)]);
      text = pass.text;
      found[index_of(c)] = pass.found;
    }
    const CorrectedLine out = correct_line(line, tables);
    ASSERT_EQ(out.text, correct_line(text, Tables{}).text);  // the clean-ups alone
    for (Category c : kTableOrder) ASSERT_EQ(out.found[index_of(c)], found[index_of(c)]) << category_name(c);
  }
}

}  // namespace
}  // namespace tezora
