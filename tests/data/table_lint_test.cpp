/*
 * Holds the shipped tables to the lint rules, and the linter itself to small tables written
 * inline. The shipped files are linted as raw text, while the check on keys ending in a space uses
 * the loaded tables and compares them with a hand-kept list in both directions. The inline rows
 * come in two groups, tables that must give a certain breach and tables that must give none, so a
 * rule that grows too lax or too strict shows up.
 */
#include "tests/data/table_lint.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <utility>

#include "engine/category.h"
#include "tests/data/assamese_text.h"
#include "tests/data/table_files.h"

namespace tezora::test {
namespace {

// Each table is read with its own separator. ADD_FAILURE does not stop the test, so one run lists
// the breaches of all tables.
TEST(TableLint, ShippedTablesKeepEveryRule) {
  for (Category c : kTableOrder) {
    const std::filesystem::path file = data_directory() / table_file_name(c);
    for (const Breach& b : lint_table(read_file(file), table_separator(c)))
      ADD_FAILURE() << file.string() << ":" << b.line << ": " << b.reason;
  }
}

// A key that ends in a space is not corrected at a line end,
// so each one is listed in word_end_keys.txt with the reason it needs the space
// (once for all its twins).
TEST(TableLint, KeysEndingInASpaceAreListed) {
  const Tables tables = shipped_tables();
  std::set<std::pair<std::string, std::string>> listed;
  std::istringstream list(read_file(TEZORA_WORD_END_KEYS));
  std::size_t number = 0;
  for (std::string line; std::getline(list, line);) {
    ++number;
    if (line.empty() || line.starts_with('#')) continue;
    // Without a tab, tab1 is npos and tab1 + 1 wraps to 0, so the second search fails too and
    // `quoted` is false. The distance of at least 3 leaves room for two separate apostrophes
    // between the tabs.
    const std::size_t tab1 = line.find('\t'), tab2 = line.find('\t', tab1 + 1);
    const bool quoted = tab2 != std::string::npos && tab2 - tab1 >= 3 && line[tab1 + 1] == '\'' &&
                        line[tab2 - 1] == '\'';
    // A second tab at the very end means that the reason is empty.
    if (!quoted || tab2 + 1 == line.size()) {
      ADD_FAILURE() << "word_end_keys.txt:" << number << ": want category, 'key' and reason";
      continue;
    }
    // Drops the apostrophes: with tabs at 5 and 11, the quotes stand at 6 and 10, and the key is
    // the 3 bytes from 7.
    listed.emplace(line.substr(0, tab1), line.substr(tab1 + 2, tab2 - tab1 - 3));
  }
  std::set<std::pair<std::string, std::string>> ending_in_space;
  // normal_form brings the twins of a key to one spelling, and the set merges them. Keys in the
  // list are compared as written, so they must be in that normal form.
  for (Category c : kTableOrder)
    for (const std::string& key : tables[index_of(c)].keys)
      if (key.ends_with(' ')) ending_in_space.emplace(category_name(c), normal_form(key));
  for (const auto& [category, key] : ending_in_space)
    EXPECT_TRUE(listed.count({category, key}))
        << category << " '" << key << "' ends in a space; list it with a reason";
  // The reverse check keeps the list from holding on to keys that have left the table or lost
  // their space.
  for (const auto& [category, key] : listed)
    EXPECT_TRUE(ending_in_space.count({category, key}))
        << category << " '" << key << "' is listed but not in the table";
}

// Used by both tests below; where no breach is expected, `line` and `reason` are not read and hold
// 0 and "".
struct BreachRow {
  const char* name;
  std::string contents;
  char separator;
  std::size_t line;
  std::string reason;  // the start of the reason
};

TEST(TableLint, NamesTheLineOfEachBreach) {
  const BreachRow rows[] = {
      {"byte-order mark", "\xEF\xBB\xBF'ক','খ'\n", ',', 1, "byte-order mark"},
      {"CR LF", "'ক','খ'\r\n'গ','ঘ'\n", ',', 1, "CR in the line"},
      {"form feed", "'ক','খ'\f'গ','ঘ'\n", ',', 1, "a line boundary other than LF"},
      {"space at the end", "'ক','খ'\n'গ','ঘ' \n", ',', 2, "white space at the end"},
      {"tab at the start", "\t'ক','খ'\n", ',', 1, "white space at the start"},
      {"no separator", "'ক','খ'\n'গ'\n", ',', 2, "no separator"},
      {"comma in the punctuation table", "'ক','খ'\n", 'x', 1, "no separator"},
      {"blank line", "'ক','খ'\n\n'গ','ঘ'\n", ',', 2, "empty key: a blank line"},
      {"line of white space", "'ক','খ'\n \n", ',', 2, "empty key"},
      {"only apostrophes before the separator", "'','খ'\n", ',', 1, "empty key"},
      {"duplicate", "'ক','খ'\n'গ','ঘ'\n'ক','ঙ'\n", ',', 3, "duplicate key, first on line 1"},
      {"shadowed by a prefix", "'কা','খ'\n'কাম','গ'\n", ',', 2, "shadowed by the key on line 1"},
      {"equal to its replacement", "'কাম','কাম'\n", ',', 1, "key equal to its replacement"},
      {"part of its replacement", "'তত্ত','তত্ত্ব'\n", ',', 1, "key is part of its own replacement"},
      {"nukta in the replacement", "'বাড়ী','বা\u09A1\u09BC\u09BF'\n", ',', 1,
       "the replacement writes ড় ঢ় য় with the nukta"},
      {"only the precomposed key", "'বা\u09DC\u09C0','বা\u09DC\u09BF'\n", ',', 1,
       "ড় ঢ় য়: the other form of the key"},
      {"twins disagree", "'বা\u09DC\u09C0','বা\u09DC\u09BF'\n'বা\u09A1\u09BC\u09C0','বাটি'\n", ',',
       1, "ড় ঢ় য়: the other form of the key, on line 2"},
      {"not UTF-8", "'\xFF','খ'\n", ',', 1, "not valid UTF-8"},
      {"no র twin", "'ঘৰু','ঘৰ'\n", ',', 1,
       "ৰ: the র form of the key, 'ঘরু', is not on the next line"},
      {"র twin further down", "'ঘৰু','ঘৰ'\n'ক','খ'\n'ঘরু','ঘৰ'\n", ',', 1,
       "ৰ: the র form of the key, 'ঘরু', is not on the next line"},
      {"র twin with another replacement", "'ঘৰু','ঘৰ'\n'ঘরু','ঘর'\n", ',', 1,
       "ৰ: the র form of the key, on the next line, has another replacement"},
      {"replacement with Bengali র", "'ঘৰু','ঘৰ'\n'ঘরু','ঘর'\n", ',', 2,
       "the replacement writes Bengali র"},
  };
  for (const BreachRow& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<Breach> breaches = lint_table(row.contents, row.separator);
    // One breach must match in both line and reason; a right reason on the wrong line does not
    // count.
    bool found = false;
    for (const Breach& b : breaches)
      found |= b.line == row.line && b.reason.starts_with(row.reason);
    EXPECT_TRUE(found) << "expected line " << row.line << ": " << row.reason;
  }
}

// Each row comes close to breaking a rule. 'কাম' may stand before 'কা', since only earlier keys
// shadow, and a nukta key whose replacement is its single code point needs no twin.
TEST(TableLint, AcceptsCleanTables) {
  const BreachRow rows[] = {
      {"comma table", "'ক','খ'\n'গ','ঘ'", ',', 0, ""},
      {"longer key before its prefix", "'কাম','গ'\n'কা','খ'\n", ',', 0, ""},
      {"spaces quoted", "' টো ','টো '\n", ',', 0, ""},
      {"nukta twins",
       "'বা\u09DC\u09C0','বা\u09DC\u09BF'\n'বা\u09A1\u09BC\u09C0','বা\u09DC\u09BF'\n", ',', 0, ""},
      {"the nukta form made single", "'\u09A1\u09BC'x'\u09DC'\n", 'x', 0, ""},
      {"punctuation table", "' ।'x'।'\n'|'x'।'\n", 'x', 0, ""},
      {"র twin", "'ঘৰু','ঘৰ'\n'ঘরু','ঘৰ'\n", ',', 0, ""},
      {"র made ৰ", "'র'x'ৰ'\n", 'x', 0, ""},
  };
  for (const BreachRow& row : rows) {
    SCOPED_TRACE(row.name);
    for (const Breach& b : lint_table(row.contents, row.separator))
      ADD_FAILURE() << "line " << b.line << ": " << b.reason;
  }
}

}  // namespace
}  // namespace tezora::test
