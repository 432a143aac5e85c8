#include "engine/line_corrector.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/character_filter.h"
#include "random_words.h"

namespace tezora {
namespace {

Tables make_tables(const std::vector<std::pair<Category, std::string>>& contents) {
  Tables tables;
  for (Category c : kTableOrder) tables[index_of(c)] = parse_table("", table_separator(c));
  for (const auto& [c, text] : contents) tables[index_of(c)] = parse_table(text, table_separator(c));
  return tables;
}

struct CleanUpRow {
  const char* name;
  std::string line;
  std::string expected;
};

// The seven passes run by hand in pass order, without the clean-ups.
CorrectedLine passes_one_after_another(const std::string& line, const Tables& tables) {
  CorrectedLine out{line, {}};
  for (Category c : kPassOrder) {
    PassResult pass = apply_table(out.text, tables[index_of(c)]);
    out.text = std::move(pass.text);
    out.found[index_of(c)] = std::move(pass.found);
  }
  return out;
}

// Tables of every category with `least` to `least + 7` random keys of eight
// characters, quoted so that spaces stay, and replacements of
// `replacement_length`; each key is also added to `keys`.
Tables random_tables(RandomWords& random, std::size_t least, std::size_t replacement_length,
                     std::vector<std::string>& keys) {
  std::vector<std::pair<Category, std::string>> contents;
  for (Category c : kTableOrder) {
    const std::string separator(1, table_separator(c));
    std::string table;
    for (std::size_t n = least + random.pick(8); n > 0; --n) {
      keys.push_back(random.word(8));
      table += "'" + keys.back() + "'" + separator + "'" + random.word(replacement_length) + "'\n";
    }
    contents.emplace_back(c, table);
  }
  return make_tables(contents);
}

TEST(LineCorrector, CleansUpWithoutTables) {
  const Tables tables = make_tables({});
  const CleanUpRow rows[] = {
      // Terminators and trailing white space
      {"unchanged line keeps its LF", "\u0995\u09BE\u09AE \u0995\u09F0\u09BE\n", "\u0995\u09BE\u09AE \u0995\u09F0\u09BE\n"},
      {"last line without terminator gets LF", "abc", "abc\n"},
      {"only spaces", "    \n", "\n"},
      {"empty", "", "\n"},
      {"trailing spaces, tab and no-break space", "abc \t\u00A0 \n", "abc\n"},
      {"trailing ideographic space", "abc\u3000\n", "abc\n"},
      {"zero-width space is not trimmed", "abc\u200B\n", "abc\u200B\n"},
      {"leading white space stays", "  abc\n", " abc\n"},
      // Double spaces, collapsed once
      {"two spaces", "a  b\n", "a b\n"},
      {"three spaces", "a   b\n", "a  b\n"},
      {"four spaces", "a    b\n", "a  b\n"},
      {"five spaces", "a     b\n", "a   b\n"},
      {"tabs untouched", "a\t\tb\n", "a\t\tb\n"},
      {"no-break spaces untouched", "a\u00A0\u00A0b\n", "a\u00A0\u00A0b\n"},
      // Quotation marks before a sentence mark
      {"before the danda", "\u0995\u201C\u09F7\n", "\u0995\u09F7\u201D\n"},
      {"before a question mark", "a\u201C?\n", "a?\u201D\n"},
      {"before an exclamation mark", "a\u201C!\n", "a!\u201D\n"},
      {"two in a row", "\u201C\u201C?\n", "\u201C?\u201D\n"},
      {"right quotation mark left alone", "a\u201D?\n", "a\u201D?\n"},
      {"straight quotation mark left alone", "a\"?\n", "a\"?\n"},
      {"other danda left alone", "a\u201C\u0964\n", "a\u201C\u0964\n"},
      {"at the end of the line", "a\u201C\n", "a\u201C\n"},
      // Several in one stretch of sixteen bytes, between marks with the same first byte as the quotation mark
      {"several close together", "a  b\u201C?c\u2014  d\u201C\u09F7  e\u2026\n", "a b?\u201Dc\u2014 d\u09F7\u201D e\u2026\n"},
  };
  for (const CleanUpRow& row : rows) {
    SCOPED_TRACE(row.name);
    CorrectedLine out = correct_line(row.line, tables);
    EXPECT_EQ(out.text, row.expected);
    for (const FindingList& found : out.found) EXPECT_TRUE(found.empty());
  }
}

// Long lines are scanned in blocks: a pair of spaces or a quotation mark
// must be seen wherever it falls, across a block's end too.
TEST(LineCorrector, CleansUpAnywhereInALongLine) {
  const Tables tables = make_tables({});
  const std::string filler(40, 'x');
  for (std::size_t at = 0; at <= filler.size(); ++at) {
    SCOPED_TRACE(at);
    const std::string before = filler.substr(0, at), after = filler.substr(at) + "y\n";
    EXPECT_EQ(correct_line(before + "  " + after, tables).text, before + " " + after);
    EXPECT_EQ(correct_line(before + "\u201C?" + after, tables).text, before + "?\u201D" + after);
  }
}

TEST(LineCorrector, CleansUpWhatReplacementsLeave) {
  const Tables tables = make_tables({{Category::wrong_words, "'b','  '\n'e','e '"}});
  EXPECT_EQ(correct_line("abc\n", tables).text, "a c\n");
  EXPECT_EQ(correct_line("ae\n", tables).text, "ae\n");
}

TEST(LineCorrector, RunsThePassesInPassOrder) {
  // Each pass sees the output of the one before; words come before punctuation.
  const Tables tables = make_tables({
      {Category::bibhokti, "a,b"},
      {Category::nottobidhi, "b,c"},
      {Category::juktakhyor, "c,d"},
      {Category::chandrabindu, "d,e"},
      {Category::protyay, "e,f"},
      {Category::wrong_words, "f,g|\nq,r"},
      {Category::punctuation, "|x\u0964\nrxq"},
  });
  CorrectedLine out = correct_line("a q\n", tables);
  // The word pass makes the "|" that punctuation then finds; the "q" that
  // punctuation makes is not seen by the word pass again.
  EXPECT_EQ(out.text, "g\u0964 q\n");
  for (Category c : {Category::bibhokti, Category::nottobidhi, Category::juktakhyor,
                     Category::chandrabindu, Category::protyay}) {
    EXPECT_EQ(out.found[index_of(c)], FindingList{0}) << category_name(c);
  }
  EXPECT_EQ(out.found[index_of(Category::wrong_words)], (FindingList{0, 1}));
  EXPECT_EQ(out.found[index_of(Category::punctuation)], (FindingList{0, 1}));
}

TEST(LineCorrector, SeesWhatAPassMakesAtTheEndOfALaterKey) {
  // The word pass's key is as many characters of four bytes as the filter
  // reads; the case-ending pass makes the last of them, as far as can be
  // from where the key begins.
  const std::string face = "\U0001F600";
  std::string first;
  for (std::size_t i = 1; i < kFilterWidth; ++i) first += face;
  const Tables tables = make_tables({{Category::bibhokti, "X," + face}, {Category::wrong_words, first + face + ",ok"}});
  EXPECT_EQ(correct_line(first + "X\n", tables).text, "ok\n");
}

TEST(LineCorrector, SeesTheRestOfALaterKeyAfterWhatAPassMakes) {
  // The case-ending pass makes the first character of the word pass's key;
  // the rest of the key, as many characters of four bytes as the filter
  // reads, lies after the change. (U+1F600 would not do: its code is that
  // of the end of a text.)
  const std::string face = "\U0001F642";
  std::string rest;
  for (std::size_t i = 1; i < kFilterWidth; ++i) rest += face;
  const Tables tables = make_tables({{Category::bibhokti, "X,Y"}, {Category::wrong_words, "Y" + rest + ",ok"}});
  EXPECT_EQ(correct_line("X" + rest + "\n", tables).text, "ok\n");
}

// The passes share one look at the line until one of them changes it: each
// pass must still see exactly the output of the one before, also when a
// replacement makes or breaks the keys of later passes, and when the tables
// are replaced by others between lines.
TEST(LineCorrector, AgreesWithThePassesOneAfterAnother) {
  const std::vector<std::string> letters = {"a",      "b",      "\u0995", "\u09BE",     "\u09CD",
                                            "\u09F0", "\u09B0", "\u0964", "\U0001F600"};
  RandomWords random(letters, 11);
  for (int round = 0; round < 200; ++round) {
    std::vector<std::string> keys;
    Tables tables = random_tables(random, 0, 3, keys);
    // Every other round on the filter's plain path, whatever the machine has.
    for (CorrectionTable& table : tables) table.matcher.filter.by_vectors = round % 2 == 0;
    for (int t = 0; t < 10; ++t) {
      // Long keys next to one another, and to what the passes before make of them.
      std::string line;
      for (std::size_t n = 1 + random.pick(30); n > 0; --n) {
        line += !keys.empty() && random.pick(3) == 0 ? keys[random.pick(keys.size())] : random.letter();
      }
      line += "\n";
      SCOPED_TRACE("round " + std::to_string(round) + ", line " + line);
      const CorrectedLine expected = passes_one_after_another(line, tables);
      const std::string& text = expected.text;
      const CorrectedLine out = correct_line(line, tables);
      ASSERT_EQ(out.text, text);  // no white space, so the clean-ups leave the LF alone
      for (Category c : kTableOrder) ASSERT_EQ(out.found[index_of(c)], expected.found[index_of(c)]) << category_name(c);
    }
  }
}

// A line of a megabyte is corrected a window at a time: keys that cross from
// one window into the next, and replacements that make or break keys across
// them, must come out as in one walk over the whole line.
TEST(LineCorrector, LongLinesAgreeWithThePassesOneAfterAnother) {
  const std::vector<std::string> letters = {"a", "b", "\u0995", "\u09BE", "\u09CD", "\u09F0", " ", "\U0001F600"};
  RandomWords random(letters, 12);
  for (int round = 0; round < 4; ++round) {
    std::vector<std::string> keys;
    const Tables tables = random_tables(random, 1, 4, keys);
    std::string line;
    while (line.size() < (1u << 20)) line += random.pick(2) == 0 ? keys[random.pick(keys.size())] : random.letter();
    line += "\n";
    SCOPED_TRACE("round " + std::to_string(round));
    const CorrectedLine expected = passes_one_after_another(line, tables);
    const std::string& text = expected.text;
    const CorrectedLine out = correct_line(line, tables);
    ASSERT_EQ(out.text, correct_line(text, make_tables({})).text);  // the clean-ups alone
    for (Category c : kTableOrder) ASSERT_EQ(out.found[index_of(c)], expected.found[index_of(c)]) << category_name(c);
  }
}

TEST(LineCorrector, ReusedBuffersGiveTheSameResults) {
  const Tables tables = make_tables({{Category::bibhokti, "a,bb"}, {Category::punctuation, "bxc"}});
  CorrectedLine out;
  for (const auto& [line, expected] : std::vector<std::pair<std::string, std::string>>{
           {"aaa\n", "cccccc\n"}, {"x\n", "x\n"}, {"a\n", "cc\n"}, {"", "\n"}}) {
    correct_line(line, tables, out);
    EXPECT_EQ(out.text, expected);
  }
  EXPECT_EQ(out.found[index_of(Category::bibhokti)], FindingList{});
}

}  // namespace
}  // namespace tezora
