// The tables on real Assamese text that nobody on this project wrote: Debian's
// `as` message catalogues and the word list of tesseract-ocr-asm, one line each
// (tests/data/reference_words.py makes the file). A table may turn an attested
// word only into another attested word, unless the entry is listed with a
// reason in real_text_exceptions.txt. Prints what each category changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unordered_set>
#include <variant>
#include <vector>

#include "engine/category.h"
#include "engine/correction_table.h"
#include "engine/line_corrector.h"
#include "tests/data/assamese_text.h"
#include "tests/data/table_files.h"

namespace tezora::test {
namespace {

constexpr std::size_t kExamplesPerCategory = 4;

std::vector<std::string> lines_of_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << file << " (made by tests/data/reference_words.py)";
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Exception {
  Category category;
  std::string key;
};

// Lines "category<TAB>key<TAB>reason"; '#' starts a comment line.
std::vector<Exception> read_exceptions(const std::filesystem::path& file) {
  std::vector<Exception> exceptions;
  std::size_t number = 0;
  for (const std::string& line : lines_of_file(file)) {
    ++number;
    if (line.empty() || line.starts_with('#')) continue;
    const std::size_t tab1 = line.find('\t');
    const std::size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
    const bool has_reason = tab2 != std::string::npos && line.find_first_not_of(" \t", tab2) != std::string::npos;
    const std::string name = line.substr(0, tab1);
    const auto c = std::find_if(kTableOrder.begin(), kTableOrder.end(),
                                [&](Category k) { return category_name(k) == name; });
    if (!has_reason || c == kTableOrder.end()) {
      ADD_FAILURE() << file.string() << ":" << number << ": want category, key and reason, TAB-separated";
      continue;
    }
    exceptions.push_back({*c, line.substr(tab1 + 1, tab2 - tab1 - 1)});
  }
  return exceptions;
}

struct CategoryFigures {
  std::size_t findings = 0;
  std::set<std::string> distinct_keys;
  std::vector<std::string> examples;
};

std::string word_change(const std::vector<std::string>& before, const std::vector<std::string>& after) {
  std::multiset<std::string> a(before.begin(), before.end()), b(after.begin(), after.end());
  std::string from, to;
  for (const std::string& w : before) if (!b.count(w)) from += (from.empty() ? "" : " ") + w;
  for (const std::string& w : after) if (!a.count(w)) to += (to.empty() ? "" : " ") + w;
  return from.empty() && to.empty() ? "(characters only)" : from + " -> " + to;
}

TEST(RealText, TablesKeepAttestedWordsAttested) {
  auto loaded = load_tables(data_directory());
  ASSERT_TRUE(std::holds_alternative<Tables>(loaded)) << describe(std::get<Error>(loaded));
  const Tables& tables = std::get<Tables>(loaded);
  const std::vector<std::string> lines = lines_of_file(TEZORA_REAL_TEXT);
  ASSERT_GT(lines.size(), 50000u) << "too little real text in " << TEZORA_REAL_TEXT;

  std::array<std::set<std::uint32_t>, kCategoryCount> excepted;
  for (const Exception& e : read_exceptions(TEZORA_EXCEPTIONS_FILE)) {
    const CorrectionTable& table = tables[index_of(e.category)];
    const auto at = table.position.find(e.key);
    if (at == table.position.end())
      ADD_FAILURE() << "exception for " << category_name(e.category) << " '" << e.key
                    << "', which is not in the table";
    else
      excepted[index_of(e.category)].insert(at->second);
  }

  std::unordered_set<std::string> attested;
  for (const std::string& line : lines)
    for (std::string& w : words_of(line)) attested.insert(std::move(w));

  std::array<CategoryFigures, kCategoryCount> figures;
  std::size_t changed_lines = 0, word_changes = 0;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    const CorrectedLine out = correct_line(line + "\n", tables);
    // Corrected again, the line gives the tables nothing more to do. The
    // clean-ups may still halve a run of spaces once more; and a word typed with
    // Bengali র meets the word tables before punctuation makes it ৰ, so such
    // lines are only put right in two runs.
    if (line.find("\u09B0") == std::string::npos) {
      const CorrectedLine again = correct_line(out.text, tables);
      for (Category c : kPassOrder)
        for (std::uint32_t key : again.found[index_of(c)])
          ADD_FAILURE() << "line " << n + 1 << ", corrected again: " << category_name(c) << " finds '"
                        << tables[index_of(c)].keys[key] << "' in '" << out.text << "'";
    }
    if (out.text == line + "\n") continue;
    ++changed_lines;
    const std::vector<std::string> before = words_of(line), after = words_of(out.text);
    const std::string change = word_change(before, after);
    if (change != "(characters only)") ++word_changes;

    bool excused = false;
    std::string found;
    for (Category c : kPassOrder) {
      CategoryFigures& f = figures[index_of(c)];
      for (std::uint32_t key : out.found[index_of(c)]) {
        const CorrectionTable& table = tables[index_of(c)];
        excused |= excepted[index_of(c)].count(key) > 0;
        found.append(" ").append(category_name(c)).append(":'").append(table.keys[key]).append("'");
        ++f.findings;
        if (f.distinct_keys.insert(table.keys[key]).second && f.examples.size() < kExamplesPerCategory)
          f.examples.push_back("'" + table.keys[key] + "' -> '" + table.replacements[key] + "': " + change);
      }
    }
    const std::set<std::string> had(before.begin(), before.end());
    for (const std::string& w : after)
      if (!had.count(w) && !attested.count(w) && !excused)
        ADD_FAILURE() << "line " << n + 1 << ": '" << w << "' is not attested; " << change
                      << "; found" << found;
  }

  std::cout << "Real text: " << lines.size() << " lines, " << attested.size() << " attested words; "
            << changed_lines << " lines changed, " << word_changes << " with a word change\n";
  for (Category c : kTableOrder) {
    const CategoryFigures& f = figures[index_of(c)];
    std::cout << "  " << category_name(c) << ": " << f.findings << " findings, "
              << f.distinct_keys.size() << " distinct keys\n";
    for (const std::string& e : f.examples) std::cout << "      " << e << "\n";
  }
}

}  // namespace
}  // namespace tezora::test
