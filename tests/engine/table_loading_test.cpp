/*
 * Checks how a table's text turns into keys and replacements, and how files load into tables or
 * errors. The parsing tests pass strings straight to parse_table and mostly flatten the outcome
 * with entries_of, so that one comparison covers content and order. The loading tests first write
 * raw bytes into a directory of their own, then read them back through load_table or load_tables.
 * Those return either a result or an Error, and each test asserts which one it holds before taking
 * it out.
 */
#include "engine/correction_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tezora {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Pairs come out by table position, so a key that moved fails the comparison just as a wrong
// replacement does.
Entries entries_of(const CorrectionTable& table) {
  Entries entries;
  for (std::size_t i = 0; i < table.keys.size(); ++i) {
    entries.emplace_back(table.keys[i], replacement_at(table, static_cast<std::uint32_t>(i)));
  }
  return entries;
}

struct ParseRow {
  const char* name;
  std::string contents;
  char separator;
  Entries expected;
};

TEST(ParseTable, LinesBecomeEntries) {
  // The line is trimmed before it is split, its two parts are not trimmed afterwards. In 'K', 'R'
  // the second part begins with a space, so only its last apostrophe goes and the replacement is a
  // space, an apostrophe and R.
  const ParseRow rows[] = {
      // Apostrophes and separators
      {"quoted", "'K','R'", ',', {{"K", "R"}}},
      {"unquoted", "K,R", ',', {{"K", "R"}}},
      {"split at the first separator only", "'K','R1,R2'", ',', {{"K", "R1,R2"}}},
      {"no separator", "'K'", ',', {{"K", ""}}},
      {"space after separator shields the apostrophe", "'K', 'R'", ',', {{"K", " 'R"}}},
      {"space before separator ends the key", "'K ','R'", ',', {{"K ", "R"}}},
      {"every end apostrophe goes, inner ones stay", "'''a'b'',''c'd'''", ',', {{"a'b", "c'd"}}},
      {"punctuation separator", ",x;", 'x', {{",", ";"}}},
      {"x is no separator in comma tables", "'ax','b'", ',', {{"ax", "b"}}},
      {"only apostrophes before the separator", "'','R'", ',', {{"", "R"}}},
      // Order and duplicates
      {"duplicate keeps first position, last replacement", "a,1\nb,2\na,3", ',',
       {{"a", "3"}, {"b", "2"}}},
      // Line boundaries
      {"empty file", "", ',', {}},
      {"final terminator starts no line", "a,1\n", ',', {{"a", "1"}}},
      {"blank line gives an empty key", "a,1\n\nb,2", ',', {{"a", "1"}, {"", ""}, {"b", "2"}}},
      {"CR LF like LF", "a,1\r\nb,2\r\n", ',', {{"a", "1"}, {"b", "2"}}},
      {"lone CR", "a,1\rb,2", ',', {{"a", "1"}, {"b", "2"}}},
      {"LF CR is two boundaries", "a,1\n\rb,2", ',', {{"a", "1"}, {"", ""}, {"b", "2"}}},
      {"VT FF and file, group, record separators", "a\vb\fc\x1C" "d\x1D" "e\x1E" "f", ',',
       {{"a", ""}, {"b", ""}, {"c", ""}, {"d", ""}, {"e", ""}, {"f", ""}}},
      {"NEL, LS and PS", "a\u0085b\u2028c\u2029d", ',',
       {{"a", ""}, {"b", ""}, {"c", ""}, {"d", ""}}},
      {"U+001F is white space, not a boundary", "a\x1F,b", ',', {{"a\x1F", "b"}}},
      // Trimming
      {"trims the white-space set", "\u3000\t 'K','R' \u00A0\u202F", ',', {{"K", "R"}}},
      {"zero-width characters are not trimmed", "\u200BK,R\uFEFF", ',', {{"\u200BK", "R\uFEFF"}}},
      {"byte-order mark stays", "\uFEFFK,R", ',', {{"\uFEFFK", "R"}}},
      {"white space inside quotes is trimmed only outside", " ' K ',' R ' ", ',',
       {{" K ", " R "}}},
  };
  for (const ParseRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(entries_of(parse_table(row.contents, row.separator)), row.expected);
  }
}

// Lines are scanned eight bytes at a time: each boundary at each place in a
// word, after and before bytes that look like the start of one (U+001F,
// U+00A0 and U+2027 begin with 1F, C2 and E2).
TEST(ParseTable, FindsEachBoundaryWhereverItFallsInALongLine) {
  const char* const boundaries[] = {"\n", "\r", "\r\n", "\v", "\f", "\x1C", "\x1D", "\x1E",
                                    "\u0085", "\u2028", "\u2029"};
  // Holds no boundary and no comma, so the whole of it must come back as one key.
  const std::string decoys = "\u09A8\u09BEx\x1Fy\u00A0\u2027z\u09AE";
  for (const char* boundary : boundaries) {
    // Offsets 0 to 17 start the boundary at each byte of the first two words and go on into the
    // third.
    for (std::size_t offset = 0; offset < 18; ++offset) {
      // PrintToString escapes control characters, which would otherwise garble the trace.
      SCOPED_TRACE(testing::Message() << "boundary " << testing::PrintToString(std::string(boundary))
                                      << " after " << offset << " bytes");
      const std::string first(offset, 'k');
      const Entries expected = {{first, "s"}, {decoys, "r"}};  // the third line repeats the first key
      // With offset 2 and LF the lines are "kk", the decoys with ",r", and "kk,s": kk first gets
      // an empty replacement, then s, and stays in front. With offset 0 the first line is blank,
      // and ",s" repeats its empty key.
      EXPECT_EQ(entries_of(parse_table(first + boundary + decoys + ",r" + boundary + first + ",s", ',')), expected);
    }
  }
}

TEST(ParseTable, AnswersTheTableQueries) {
  // The second b overwrites 1 with 3 but adds no key, so a stays at position 1.
  CorrectionTable table = parse_table("b,1\na,2\nb,3", ',');
  EXPECT_EQ(table.keys, (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(replacement_of(table, "b"), "3");
  EXPECT_EQ(replacement_of(table, "a"), "2");
  EXPECT_EQ(position_of(table, "a"), 1u);
  EXPECT_EQ(position_of(table, "c"), std::nullopt);
  // A table that was never parsed must answer the lookup too.
  EXPECT_EQ(position_of(CorrectionTable{}, "a"), std::nullopt);
}

// Room for the keys is made by counting LFs: a table of lone CRs has more
// entries than that, and must still find each earlier key when one repeats.
TEST(ParseTable, RepeatsAreFoundInATableOfMoreEntriesThanLfs) {
  const auto numbered = [](char letter, std::uint32_t i) { return letter + std::to_string(i); };
  std::string contents;
  Entries expected;
  for (std::uint32_t i = 0; i < 100; ++i) {
    expected.emplace_back(numbered('k', i), numbered('r', i));
    // Ending each line in a lone CR leaves the contents without a single LF.
    contents += expected.back().first + ',' + expected.back().second + '\r';
  }
  // Repeats the first, last and middle key, after all hundred are in.
  contents += "k0,x\rk99,y\rk50,z";
  expected[0].second = "x";
  expected[99].second = "y";
  expected[50].second = "z";
  const CorrectionTable table = parse_table(contents, ',');
  EXPECT_EQ(entries_of(table), expected);
  // The repeats must not have shifted any position; k100, which begins like k10, must still be
  // unknown.
  for (std::uint32_t i = 0; i < 100; ++i) EXPECT_EQ(position_of(table, numbered('k', i)), i);
  EXPECT_EQ(position_of(table, "k100"), std::nullopt);
}

class LoadTable : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name in the path keeps tests of this fixture apart when they run at the same
    // time.
    dir_ = std::filesystem::temp_directory_path() /
           ("tezora-tables-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path write(const std::string& name, const std::string& bytes) {
    // Binary mode keeps CR and LF as given on every platform. The temporary stream closes at the
    // end of this statement, so the file is complete before its path is returned.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return dir_ / name;
  }

  std::filesystem::path dir_;
};

TEST_F(LoadTable, ReadsAFile) {
  auto loaded = load_table(write("t.txt", "'\u09B0'x'\u09F0'\n"), 'x');
  ASSERT_TRUE(std::holds_alternative<CorrectionTable>(loaded));
  EXPECT_EQ(entries_of(std::get<CorrectionTable>(loaded)), (Entries{{"\u09B0", "\u09F0"}}));
}

TEST_F(LoadTable, FailuresNameTheFileAndTheReason) {
  auto missing = load_table(dir_ / "absent.txt", ',');
  ASSERT_TRUE(std::holds_alternative<Error>(missing));
  EXPECT_EQ(describe(std::get<Error>(missing)), (dir_ / "absent.txt").string() + ": the file is missing");

  // A directory exists but is no readable file, so it must give another reason than a missing one.
  auto directory = load_table(dir_, ',');
  ASSERT_TRUE(std::holds_alternative<Error>(directory));
  EXPECT_EQ(describe(std::get<Error>(directory)), dir_.string() + ": the file cannot be read");

  struct BadRow {
    const char* name;
    std::string bytes;
    std::size_t line;
  };
  const BadRow rows[] = {
      {"first line", "\xFF,a\n", 1},
      {"third line after CR LF", "a,b\r\nc,d\r\n'e','\xC0\xAF'\n", 3},
      {"after a NEL boundary", "a\u0085b\xED\xA0\x80", 2},
      {"truncated at the end", "a,b\n\xE0\xA6", 2},
  };
  for (const BadRow& row : rows) {
    SCOPED_TRACE(row.name);
    auto loaded = load_table(write("bad.txt", row.bytes), ',');
    ASSERT_TRUE(std::holds_alternative<Error>(loaded));
    const Error& error = std::get<Error>(loaded);
    EXPECT_EQ(error.file, (dir_ / "bad.txt").string());
    EXPECT_EQ(error.reason, "not valid UTF-8");
    EXPECT_EQ(error.line, row.line);
  }
}

TEST_F(LoadTable, LoadsTheSevenInTableOrderAndStopsAtTheFirstFailure) {
  for (Category c : kTableOrder) {
    // Each file's only key is its own category's name, so a table that lands in another category's
    // place is noticed.
    write(std::string(table_file_name(c)), std::string(category_name(c)) + table_separator(c) + "1\n");
  }
  auto loaded = load_tables(dir_);
  ASSERT_TRUE(std::holds_alternative<Tables>(loaded));
  for (Category c : kTableOrder) {
    EXPECT_EQ(std::get<Tables>(loaded)[index_of(c)].keys,
              std::vector<std::string>{std::string(category_name(c))});
  }

  // Two files now fail, one missing and one with invalid bytes. The error must name protyay.txt,
  // the earlier of them in table order.
  std::filesystem::remove(dir_ / "protyay.txt");
  write("wrong_words.txt", "\xFF");
  auto failed = load_tables(dir_);
  ASSERT_TRUE(std::holds_alternative<Error>(failed));
  EXPECT_EQ(std::get<Error>(failed).file, (dir_ / "protyay.txt").string());
}

}  // namespace
}  // namespace tezora
