// The tables on real Assamese text that nobody on this project wrote: Debian's
// `as` message catalogues and the word list of tesseract-ocr-asm, one line each
// (tests/data/reference_words.py makes the file). A table may turn an attested
// word only into another attested word, or one with a case ending, unless the
// entry is listed with a reason in real_text_exceptions.txt. Prints what each
// category changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/category.h"
#include "engine/correction_table.h"
#include "engine/line_corrector.h"
#include "engine/table_pass.h"
#include "tests/data/assamese_text.h"
#include "tests/data/finding_names.h"
#include "tests/data/table_files.h"

namespace tezora::test {
namespace {

constexpr std::size_t kExamplesPerCategory = 4;

// Case endings, definitives and plurals; the last two are Bengali endings
// that a correction of the stem leaves for the reader.
constexpr std::string_view kEndings[] = {
    "ৰপৰা",    "সমূহৰ", "সমূহত", "সমূহক", "সমূহ",  "বোৰৰ", "বোৰত", "বোৰক", "বোৰে",     "বোৰ",
    "বিলাক",   "টোৰ",  "টোত",  "টোক",  "টোৱে", "টো",   "খনৰ",  "খনত",  "খনক",      "খনে",
    "খন",      "জনৰ",  "জনে",  "জনক",  "জন",   "সকলৰ", "সকলে", "সকলক", "সকল",      "হঁতৰ",
    "হঁতে",     "হঁত",   "লৈকে", "লৈ",   "ৰেই",  "ৰে",   "ৰো",   "ৰ",    "\u09DFেই", "\u09DFেও",
    "\u09DFে", "তেই",  "তো",   "তে",   "ত",    "কেই",  "কো",   "ক",    "েৰে",      "েই",
    "েও",      "েহে",  "ে",    "ো",    "ই",    "ও",    "হে",   "েৰ",   "কে"};

std::vector<std::string> lines_of_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << file << " (made by tests/data/reference_words.py)";
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

using KeySets = std::array<std::set<std::uint32_t>, kCategoryCount>;

// The entries of real_text_exceptions.txt: lines "category<TAB>key<TAB>reason",
// '#' starting a comment line.
KeySets excepted_keys(const std::filesystem::path& file, const Tables& tables) {
  KeySets excepted;
  std::size_t number = 0;
  for (const std::string& line : lines_of_file(file)) {
    ++number;
    if (line.empty() || line.starts_with('#')) continue;
    const std::size_t tab1 = line.find('\t');
    const std::size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
    const bool has_reason =
        tab2 != std::string::npos && line.find_first_not_of(" \t", tab2) != std::string::npos;
    const auto c = std::find_if(kTableOrder.begin(), kTableOrder.end(), [&](Category k) {
      return category_name(k) == line.substr(0, tab1);
    });
    if (!has_reason || c == kTableOrder.end()) {
      ADD_FAILURE() << file.string() << ":" << number
                    << ": want category, key and reason, TAB-separated";
      continue;
    }
    const CorrectionTable& table = tables[index_of(*c)];
    const std::string key = line.substr(tab1 + 1, tab2 - tab1 - 1);
    const auto at = position_of(table, key);
    if (!at) {
      ADD_FAILURE() << file.string() << ":" << number << ": the key is not in the "
                    << category_name(*c) << " table";
      continue;
    }
    excepted[index_of(*c)].insert(*at);
    // Its twins, typed with Bengali র or with the nukta, are the same entry.
    for (const std::string& twin :
         {with_bengali_ra(key), decomposed(key), with_bengali_ra(decomposed(key))})
      if (const auto at_twin = position_of(table, twin)) excepted[index_of(*c)].insert(*at_twin);
  }
  return excepted;
}

// True when the word is a known one, or a known one with an ending: a stem's
// corrections meet its inflected forms, which the lists often lack.
template <typename Known>
bool inflection_of(const std::string& w, const Known& known) {
  for (std::string_view ending : kEndings)
    if (w.size() > ending.size() && w.ends_with(ending) &&
        known(w.substr(0, w.size() - ending.size())))
      return true;
  return false;
}

std::unordered_set<std::string> attested_words(const std::vector<std::string>& lines) {
  std::unordered_set<std::string> attested;
  for (const std::string& line : lines)
    for (std::string& w : words_of(line)) attested.insert(std::move(w));
  return attested;
}

// The words one text has and the other has not, as "from -> to"; empty when
// only characters were normalised.
std::string word_change(std::string_view before, std::string_view after) {
  const std::vector<std::string> a = words_of(before), b = words_of(after);
  const std::set<std::string> in_a(a.begin(), a.end()), in_b(b.begin(), b.end());
  std::string from, to;
  for (const std::string& w : a)
    if (!in_b.count(w)) from.append(from.empty() ? "" : " ").append(w);
  for (const std::string& w : b)
    if (!in_a.count(w)) to.append(to.empty() ? "" : " ").append(w);
  return from.empty() && to.empty() ? "" : from + " -> " + to;
}

struct CategoryFigures {
  std::size_t findings = 0;      // keys found
  std::size_t word_changes = 0;  // lines whose words this pass changed
  std::set<std::string> distinct_keys;
  std::vector<std::string> examples;
};

// Runs the passes one by one, as the line corrector does, to tell what each changed.
void count_changes(const std::string& line, const Tables& tables,
                   std::array<CategoryFigures, kCategoryCount>& figures) {
  std::string text = line + "\n";
  for (Category c : kPassOrder) {
    const CorrectionTable& table = tables[index_of(c)];
    PassResult pass = apply_table(text, table);
    if (pass.found.empty()) continue;
    CategoryFigures& f = figures[index_of(c)];
    f.findings += pass.found.size();
    const std::string change = word_change(text, pass.text);
    if (!change.empty()) ++f.word_changes;
    for (std::uint32_t key : pass.found)
      if (f.distinct_keys.insert(table.keys[key]).second && !change.empty() &&
          f.examples.size() < kExamplesPerCategory)
        f.examples.push_back("'" + table.keys[key] + "' -> '" + std::string(replacement_at(table, key)) +
                             "': " + change);
    text = std::move(pass.text);
  }
}

TEST(RealText, TablesKeepAttestedWordsAttested) {
  const Tables tables = shipped_tables();
  const std::vector<std::string> lines = lines_of_file(TEZORA_REAL_TEXT);
  ASSERT_GT(lines.size(), 50000u) << "too little real text in " << TEZORA_REAL_TEXT;
  const KeySets excepted = excepted_keys(TEZORA_EXCEPTIONS_FILE, tables);
  const std::unordered_set<std::string> attested = attested_words(lines);

  std::array<CategoryFigures, kCategoryCount> figures;
  std::size_t changed_lines = 0;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    const CorrectedLine out = correct_line(line + "\n", tables);
    // Corrected again, the line gives the tables nothing more to do (a line that
    // mixes ৰ and র has only its all-র words keyed); typed with Bengali র
    // throughout, it comes out as typed with ৰ.
    const bool mixed =
        line.find("\u09B0") != std::string::npos && line.find("\u09F0") != std::string::npos;
    if (!mixed) {
      const std::string again = finding_names(correct_line(out.text, tables), tables);
      EXPECT_EQ(again, "") << "line " << n + 1 << " corrected again: '" << out.text << "'";
    }
    EXPECT_EQ(correct_line(with_bengali_ra(line) + "\n", tables).text,
              correct_line(with_assamese_ra(line) + "\n", tables).text)
        << "line " << n + 1 << " typed with র comes out otherwise";
    if (out.text == line + "\n") continue;
    ++changed_lines;
    count_changes(line, tables, figures);

    bool excused = false;
    for (Category c : kPassOrder)
      for (std::uint32_t key : out.found[index_of(c)])
        excused |= excepted[index_of(c)].count(key) > 0;
    const std::vector<std::string> before = words_of(line);
    const std::set<std::string> had(before.begin(), before.end());
    const auto is_attested = [&](const std::string& word) { return attested.count(word) > 0; };
    for (const std::string& w : words_of(out.text))
      if (!had.count(w) && !attested.count(w) && !inflection_of(w, is_attested) && !excused)
        ADD_FAILURE() << "line " << n + 1 << ": '" << w << "' is not attested; "
                      << word_change(line, out.text) << "; found" << finding_names(out, tables);
  }

  std::cout << "Real text: " << lines.size() << " lines, " << attested.size() << " attested words, "
            << changed_lines << " lines changed\n";
  for (Category c : kTableOrder) {
    const CategoryFigures& f = figures[index_of(c)];
    std::cout << "  " << category_name(c) << ": " << f.findings << " findings of "
              << f.distinct_keys.size() << " keys; words changed on " << f.word_changes
              << " lines\n";
    for (const std::string& e : f.examples) std::cout << "      " << e << "\n";
  }
}

// Every correction of the word table is a word of the real text, or is listed
// with a reason in unattested_corrections.txt ("word<TAB>reason"), or one of
// those with a case ending.
TEST(RealText, WordCorrectionsAreAttestedOrReviewed) {
  const Tables tables = shipped_tables();
  const std::unordered_set<std::string> attested = attested_words(lines_of_file(TEZORA_REAL_TEXT));
  std::unordered_set<std::string> reviewed;
  for (const std::string& line : lines_of_file(TEZORA_UNATTESTED_FILE)) {
    if (line.empty() || line.starts_with('#')) continue;
    const std::size_t tab = line.find('\t');
    EXPECT_TRUE(tab != std::string::npos && tab + 1 < line.size()) << "no reason: " << line;
    reviewed.insert(normal_form(line.substr(0, tab)));
  }
  const auto known = [&](const std::string& w) { return attested.count(w) || reviewed.count(w); };
  const CorrectionTable& words = tables[index_of(Category::wrong_words)];
  for (std::size_t i = 0; i < words.keys.size(); ++i) {
    for (const std::string& w : words_of(replacement_at(words, static_cast<std::uint32_t>(i)))) {
      EXPECT_TRUE(known(w) || inflection_of(w, known))
          << "wrong_words.txt key '" << words.keys[i] << "': '" << w
          << "' is neither attested nor reviewed";
    }
  }
}

}  // namespace
}  // namespace tezora::test
