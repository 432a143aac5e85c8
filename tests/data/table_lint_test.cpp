#include "tests/data/table_lint.h"

#include <gtest/gtest.h>

#include "engine/category.h"
#include "tests/data/table_files.h"

namespace tezora::test {
namespace {

TEST(TableLint, ShippedTablesKeepEveryRule) {
  for (Category c : kTableOrder) {
    const std::filesystem::path file = data_directory() / table_file_name(c);
    for (const Breach& b : lint_table(read_file(file), table_separator(c)))
      ADD_FAILURE() << file.string() << ":" << b.line << ": " << b.reason;
  }
}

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
  };
  for (const BreachRow& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<Breach> breaches = lint_table(row.contents, row.separator);
    bool found = false;
    for (const Breach& b : breaches)
      found |= b.line == row.line && b.reason.starts_with(row.reason);
    EXPECT_TRUE(found) << "expected line " << row.line << ": " << row.reason;
  }
}

TEST(TableLint, AcceptsCleanTables) {
  const BreachRow rows[] = {
      {"comma table", "'ক','খ'\n'গ','ঘ'", ',', 0, ""},
      {"longer key before its prefix", "'কাম','গ'\n'কা','খ'\n", ',', 0, ""},
      {"spaces quoted", "' টো ','টো '\n", ',', 0, ""},
      {"nukta twins",
       "'বা\u09DC\u09C0','বা\u09DC\u09BF'\n'বা\u09A1\u09BC\u09C0','বা\u09DC\u09BF'\n", ',', 0, ""},
      {"the nukta form made single", "'\u09A1\u09BC'x'\u09DC'\n", 'x', 0, ""},
      {"punctuation table", "' ।'x'।'\n'|'x'।'\n", 'x', 0, ""},
  };
  for (const BreachRow& row : rows) {
    SCOPED_TRACE(row.name);
    for (const Breach& b : lint_table(row.contents, row.separator))
      ADD_FAILURE() << "line " << b.line << ": " << b.reason;
  }
}

}  // namespace
}  // namespace tezora::test
