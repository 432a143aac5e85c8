/*
 * Checks that a table pass replaces the keys of a correction table in a text and records which
 * keys it found. The tests parse a small table from a string, run a pass over a text, and compare
 * the resulting text and the findings with what is expected. The expected values come from
 * hand-written rows, from a generated key long enough to need very many trie states, or from a
 * slow matcher run on the same random input. Findings are indices into the table's keys.
 */
#include "engine/table_pass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "naive_matcher.h"
#include "random_words.h"

namespace tezora {
namespace {

// Turns findings back into key texts, in the same order and with repeats kept, so a row can list
// the keys it expects instead of their indices.
std::vector<std::string> texts_of(const CorrectionTable& table, const FindingList& found) {
  std::vector<std::string> texts;
  for (std::uint32_t k : found) texts.push_back(table.keys[k]);
  return texts;
}

struct PassRow {
  const char* name;
  std::string table;  // comma-table contents
  std::string text;
  std::string expected;
  // One entry for each replacement, from left to right, so a key that matches twice is listed
  // twice.
  std::vector<std::string> found;
};

// Position decides first, then table order, never length. With "bc,1" before "ab,2", the text
// "abc" gives "2c": ab starts at 0, and its match uses up the b that bc needs. With "ab,X" before
// "abc,Y", both keys match at 0 and the earlier row wins, giving "Xcd".
TEST(TablePass, ReplacesLeftmostFirst) {
  const PassRow rows[] = {
      // Basics
      {"no key in the text", "x,y", "abc\n", "abc\n", {}},
      {"empty table", "", "abc", "abc", {}},
      {"same key twice", "b,B", "abcb", "aBcB", {"b", "b"}},
      {"empty replacement deletes and records", "b", "abcb", "ac", {"b", "b"}},
      {"key mapped to itself records", "b,b", "abc", "abc", {"b"}},
      {"assamese letters", "\u09B0,\u09F0", "\u0995\u09B0\u09BE", "\u0995\u09F0\u09BE", {"\u09B0"}},
      // Priority
      {"earlier shorter key wins", "ab,X\nabc,Y", "abcd", "Xcd", {"ab"}},
      {"earlier longer key wins", "abc,Y\nab,X", "abcd", "Yd", {"abc"}},
      {"shorter earlier key after a longer miss", "abcz,Y\nab,X", "abcd", "Xcd", {"ab"}},
      {"leftmost position beats table order", "bc,1\nab,2", "abc", "2c", {"ab"}},
      {"no overlap: aa on aaa", "aa,b", "aaa", "ba", {"aa"}},
      {"replacement not examined again", "a,ab\nb,c", "ab", "abc", {"a", "b"}},
      // Literal keys
      {"vertical bar is literal", "|,\u0964", "a|b", "a\u0964b", {"|"}},
      {"question mark is literal", "?,!", "a?b", "a!b", {"?"}},
      {"full stop is literal", ".,-", "a.b", "a-b", {"."}},
      // Empty keys never match
      {"empty key is inert", "\nb,B", "abc", "aBc", {"b"}},
      // Keys of three characters, whatever follows them
      {"three letters end the text", "\u0995\u09BE\u09B0,X", "\u0995\u0995\u09BE\u09B0", "\u0995X",
       {"\u0995\u09BE\u09B0"}},
      {"three letters before a space, a letter and a sign", "\u0995\u09BE\u09B0,X",
       "\u0995\u09BE\u09B0 \u0995\u09BE\u09B0\u0996\u0995\u09BE\u09B0\u00E9", "X X\u0996X\u00E9",
       {"\u0995\u09BE\u09B0", "\u0995\u09BE\u09B0", "\u0995\u09BE\u09B0"}},
      {"three letters and a longer key", "\u0995\u09BE\u09B0\u09C0,Y\n\u0995\u09BE\u09B0,X",
       "\u0995\u09BE\u09B0\u09C0 \u0995\u09BE\u09B0", "Y X", {"\u0995\u09BE\u09B0\u09C0", "\u0995\u09BE\u09B0"}},
      // Walks over the last bytes of the text and over characters of every width
      {"assamese key ends the text", "\u0995\u09B0,X", "a\u0995\u09B0", "aX", {"\u0995\u09B0"}},
      {"key of two-byte and four-byte characters", "\u00E9\U0001F600,X", "a\u00E9\U0001F600b", "aXb",
       {"\u00E9\U0001F600"}},
  };
  for (const PassRow& row : rows) {
    SCOPED_TRACE(row.name);
    CorrectionTable table = parse_table(row.table, ',');
    PassResult result = apply_table(row.text, table);
    EXPECT_EQ(result.text, row.expected);
    EXPECT_EQ(texts_of(table, result.found), row.found);
  }
}

TEST(TablePass, TheSevenNamesAreThePass) {
  CorrectionTable table = parse_table("a,b", ',');
  // The braced list compiles only if the seven functions have exactly the same type, since auto is
  // deduced from it.
  for (auto pass : {replace_bibhokti, replace_nottobidhi, replace_juktakhyor, replace_chandrabindu,
                    replace_protyay, replace_wrong_words, replace_punctuation}) {
    PassResult result = pass("aca", table);
    EXPECT_EQ(result.text, "bcb");
    EXPECT_EQ(result.found.size(), 2u);
  }
}

TEST(TablePass, MatchesWithACharacterTrieOfMoreThan65536States) {
  // With the root and the state of a one-letter key, a key of n letters makes
  // a trie of n + 2 states: these cross the range of 16-bit state numbers.
  for (std::size_t letters : {65533u, 65534u, 65535u, 200000u}) {
    std::string key;
    for (std::size_t i = 0; i < letters; ++i) key += "\u0995";
    CorrectionTable table = parse_table("'\u0996','y'\n'" + key + "','x'\n", ',');
    SCOPED_TRACE(letters);
    // Without this check the test could pass while another kind of matcher did the work.
    EXPECT_TRUE(table.matcher.by_character);
    PassResult result = apply_table("\u0996" + key + "\u0996", table);
    // Compared inside EXPECT_TRUE so that a failure prints only the size; the longest key alone is
    // 600000 bytes.
    EXPECT_TRUE(result.text == "yxy") << result.text.size() << " bytes";
    EXPECT_EQ(result.found, (FindingList{0, 1, 0}));
  }
}

TEST(TablePass, AgreesWithTheNaiveMatcherOnRandomTables) {
  // Few letters, so that keys are often prefixes of each other, in both orders.
  const std::vector<std::string> letters = {"a", "b", "\u0995", "\u09CD", "\u09F0", "\u09BC", " "};
  RandomWords random(letters, 20261218);

  for (int round = 0; round < 300; ++round) {
    std::string contents;
    std::vector<std::string> keys;
    for (std::size_t n = 1 + random.pick(40); n > 0; --n) {
      // Half of the keys extend or cut an earlier one.
      std::string key = random.word(4);
      if (!keys.empty() && random.pick(2) == 0) {
        const std::string& base = keys[random.pick(keys.size())];
        // The cut counts bytes and keeps the larger half: 7 bytes leave 4, and a single three-byte
        // letter leaves 2, so a key may end inside a character.
        key = random.pick(2) == 0 ? base + random.word(2) : base.substr(0, base.size() - base.size() / 2);
        if (key.empty()) key = random.word(1);
      }
      keys.push_back(key);
      // None of the letters is a quote, a comma or a line end, so the quoted fields need no
      // escaping.
      contents += "'" + key + "','" + random.word(2) + "'\n";
    }
    CorrectionTable table = parse_table(contents, ',');

    for (int t = 0; t < 10; ++t) {
      std::string text;
      // About half of the pieces are whole keys, which makes matches and near misses frequent even
      // in short texts.
      for (std::size_t n = random.pick(12); n > 0; --n) text += random.pick(2) == 0 ? keys[random.pick(keys.size())] : random.word(3);
      SCOPED_TRACE("round " + std::to_string(round) + " text " + text);
      PassResult fast = apply_table(text, table);
      PassResult slow = naive_pass(text, table);
      ASSERT_EQ(fast.text, slow.text);
      // Indices are compared here, not key texts, so two rows with equal keys are still told
      // apart.
      ASSERT_EQ(fast.found, slow.found);
    }
  }
}

}  // namespace
}  // namespace tezora
