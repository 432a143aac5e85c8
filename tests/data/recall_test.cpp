// How many real misspellings the tables put right: the frozen sets of
// frozen_misspellings.tsv and frozen_misspellings_2.tsv (misspellings of two
// sets of Assamese message catalogues, with their standard forms, never used to
// write entries), each word in four places of a line and typed with ৰ and with
// Bengali র. Prints the share put right per class and place; fails when it falls
// below the floor. Also holds the minimal pairs of minimal_pairs.tsv and the
// prose of correct_prose.txt to the tables.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/line_corrector.h"
#include "tests/data/assamese_text.h"
#include "tests/data/table_files.h"

namespace tezora::test {
namespace {

struct Misspelling {
  std::string wrong, right, word_class;
};

// The TAB-separated fields of each line of a fixture, blank and '#' lines left
// out; fails the calling test when the file cannot be read or a line has fewer
// than `fields` fields.
std::vector<std::vector<std::string>> rows_of(const char* file, std::size_t fields) {
  std::ifstream in(file, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << file;
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line.starts_with('#')) continue;
    std::vector<std::string> row;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      row.push_back(line.substr(start, tab - start));
    row.push_back(line.substr(start));
    EXPECT_GE(row.size(), fields) << file << ": " << line;
    if (row.size() >= fields) rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<Misspelling> frozen_set(const char* file) {
  std::vector<Misspelling> set;
  for (const auto& row : rows_of(file, 4)) set.push_back({row[0], row[1], row[2]});
  return set;
}

// The places a word stands in: the line before it, the line after it.
struct Place {
  const char* name;
  const char* before;
  const char* after;
};
constexpr Place kPlaces[] = {
    {"mid-sentence", "আমি ", " কথা"},
    {"before ।", "আমি ", "।"},
    {"before a comma", "আমি ", ", কথা"},
    {"at a line end", "আমি ", ""},
};
constexpr std::size_t kForms = std::size(kPlaces) * 2;  // each place typed with ৰ and with র

// What the tables reach today, so that no change loses it; far from the goal.
constexpr double kProseFloor = 0.68;

// Puts each misspelling of `file` in every place, typed with either ra; prints
// the share put right per class and place, and expects at least `floor` of the
// set put right in each place.
void expect_frozen_set_put_right(const char* file, std::size_t least_size, double floor) {
  const Tables tables = shipped_tables();
  const std::vector<Misspelling> set = frozen_set(file);
  ASSERT_GE(set.size(), least_size) << file;
  std::map<std::string, std::array<std::size_t, kForms + 1>> by_class;  // the last: the count
  std::array<std::size_t, kForms> all{};
  for (const Misspelling& m : set) {
    auto& row = by_class[m.word_class];
    ++row[kForms];
    for (std::size_t p = 0; p < std::size(kPlaces); ++p) {
      const std::string line = kPlaces[p].before + m.wrong + kPlaces[p].after;
      const std::string expected = kPlaces[p].before + m.right + kPlaces[p].after + "\n";
      for (std::size_t ra = 0; ra < 2; ++ra) {
        const std::string typed = ra == 0 ? line : with_bengali_ra(line);
        if (correct_line(typed + "\n", tables).text != expected) continue;
        ++row[p * 2 + ra];
        ++all[p * 2 + ra];
      }
    }
  }
  auto share = [](std::size_t n, std::size_t of) { return of == 0 ? 0.0 : 100.0 * n / of; };
  std::cout << file << ": misspellings put right, % (typed with ৰ / with র):\n"
            << "  class          count";
  for (const Place& p : kPlaces) std::printf("  %16s", p.name);
  std::cout << "\n";
  for (const auto& [word_class, row] : by_class) {
    std::printf("  %-12s %7zu", word_class.c_str(), row[kForms]);
    for (std::size_t f = 0; f < kForms; f += 2)
      std::printf("       %4.0f / %4.0f", share(row[f], row[kForms]),
                  share(row[f + 1], row[kForms]));
    std::cout << "\n";
  }
  std::printf("  %-12s %7zu", "all", set.size());
  for (std::size_t f = 0; f < kForms; f += 2)
    std::printf("       %4.1f / %4.1f", share(all[f], set.size()), share(all[f + 1], set.size()));
  std::cout << "\n";
  for (std::size_t f = 0; f < kForms; ++f)
    EXPECT_GE(share(all[f], set.size()), 100 * floor)
        << kPlaces[f / 2].name << (f % 2 ? ", typed with র" : ", typed with ৰ");
}

TEST(Recall, FrozenMisspellingsArePutRight) {
  expect_frozen_set_put_right(TEZORA_FROZEN_MISSPELLINGS, 400, 0.30);
}

// The second set was frozen from other catalogues after most entries were written.
TEST(Recall, SecondFrozenMisspellingsArePutRight) {
  expect_frozen_set_put_right(TEZORA_FROZEN_MISSPELLINGS_2, 80, 0.45);
}

// Misspellings the tables know, one of each kind, in every place of a line and
// typed with either ra, all come out as the same right form.
TEST(Recall, KnownMisspellingsArePutRightInEveryPlace) {
  const Tables tables = shipped_tables();
  const std::pair<std::string, std::string> known[] = {
      {"অবস্থাত", "অৱস্থাত"}, {"পৰিক্ষা", "পৰীক্ষা"},
      {"উজ্বল", "উজ্জ্বল"},    {"বিস\u09DF", "বিষ\u09DF"},
      {"আতঁৰ", "আঁতৰ"},       {"জেতি\u09DFা", "যেতি\u09DFা"},
      {"সমুহ", "সমূহ"},       {"প্ৰমান", "প্ৰমাণ"},
      {"মইৰ", "মোৰ"},       {"থিমেৰ", "থিমৰ"},
      {"শ্ৰেনী", "শ্ৰেণী"},   {"সম্ভবতঃ", "সম্ভৱতঃ"},
  };
  for (const auto& [wrong, right] : known)
    for (const Place& p : kPlaces)
      for (const std::string& typed : {wrong, with_bengali_ra(wrong)})
        EXPECT_EQ(correct_line(p.before + typed + p.after + "\n", tables).text,
                  p.before + right + p.after + "\n")
            << typed << ", " << p.name;
  // A form keyed only before a word end is put right before a space or a danda.
  for (const Place& p : {kPlaces[0], kPlaces[1]})
    for (const std::string& typed : {std::string("কাৰন"), with_bengali_ra("কাৰন")})
      EXPECT_EQ(correct_line(p.before + typed + p.after + "\n", tables).text,
                std::string(p.before) + "কাৰণ" + p.after + "\n")
          << typed << ", " << p.name;
}

// Correct text comes through every table as it is: no good word is spoiled.
TEST(Recall, CorrectProseIsLeftAlone) {
  const Tables tables = shipped_tables();
  const auto prose = rows_of(TEZORA_CORRECT_PROSE, 1);
  for (const auto& row : prose) EXPECT_EQ(correct_line(row[0] + "\n", tables).text, row[0] + "\n");
  EXPECT_GE(prose.size(), 300u);
}

// Where `word` stands as a whole word in `line`: after the start, ASCII or an
// opening quote, before the end, ASCII, a danda or a closing quote.
std::size_t find_word(std::string_view line, std::string_view word) {
  auto starts = [&](std::size_t at) {
    return at == 0 || static_cast<unsigned char>(line[at - 1]) < 0x80 ||
           line.substr(0, at).ends_with("\u201C") || line.substr(0, at).ends_with("\u2018");
  };
  auto ends = [&](std::size_t end) {
    const std::string_view rest = line.substr(end);
    return rest.empty() || static_cast<unsigned char>(rest[0]) < 0x80 ||
           rest.starts_with("\u0964") || rest.starts_with("\u09F7") || rest.starts_with("\u201D") ||
           rest.starts_with("\u2019");
  };
  for (std::size_t at = line.find(word); at != std::string_view::npos; at = line.find(word, at + 1))
    if (starts(at) && ends(at + word.size())) return at;
  return std::string_view::npos;
}

// Realistic misspellings typed into the correct prose, one at a time: each line
// must come back as the prose has it. Prints the share put right per class and
// per place of the word (before a space, a danda, a comma, at the line end).
TEST(Recall, MisspeltProseIsPutRight) {
  const Tables tables = shipped_tables();
  const auto prose = rows_of(TEZORA_CORRECT_PROSE, 1);
  const char* const places[] = {"before a space", "before a danda", "before a comma",
                                "at a line end", "elsewhere"};
  std::map<std::string, std::array<std::size_t, 2>> by_class, by_place;  // right, count
  std::size_t right_all = 0, count = 0;
  for (const auto& row : rows_of(TEZORA_PROSE_MISSPELLINGS, 4)) {
    const std::size_t number = std::stoul(row[0]);
    const std::string &right = row[1], &wrong = row[2];
    ASSERT_TRUE(number >= 1 && number <= prose.size()) << row[0];
    const std::string& line = prose[number - 1][0];
    const std::size_t at = find_word(line, right);
    ASSERT_NE(at, std::string::npos) << row[0] << ": " << right;
    const std::string after = line.substr(at + right.size(), 3);
    const char* place = after.empty()                 ? places[3]
                        : after[0] == ' '             ? places[0]
                        : after[0] == ','             ? places[2]
                        : after.starts_with("\u0964") ? places[1]
                                                      : places[4];
    const std::string misspelt = line.substr(0, at) + wrong + line.substr(at + right.size());
    for (const std::string& typed : {misspelt, with_bengali_ra(misspelt)}) {
      const bool ok = correct_line(typed + "\n", tables).text == line + "\n";
      auto& c = by_class[row[3]];
      auto& p = by_place[place];
      c[0] += ok, ++c[1], p[0] += ok, ++p[1], right_all += ok, ++count;
    }
  }
  ASSERT_GT(count, 0u);
  std::cout << "Misspelt prose put right, % (typed with ৰ and with র):\n";
  for (const auto* group : {&by_class, &by_place})
    for (const auto& [name, n] : *group)
      std::printf("  %-16s %5zu  %5.1f\n", name.c_str(), n[1], 100.0 * n[0] / n[1]);
  std::printf("  %-16s %5zu  %5.1f\n", "all", count, 100.0 * right_all / count);
  EXPECT_GE(100.0 * right_all / count, 100 * kProseFloor);
}

// Both words of each valid minimal pair (দিন/দীন, কুল/কূল...) come through every table unchanged.
TEST(MinimalPairs, NoTableChangesEitherWord) {
  const Tables tables = shipped_tables();
  const auto pairs = rows_of(TEZORA_MINIMAL_PAIRS, 3);
  for (const auto& row : pairs)
    for (const std::string& word : {row[0], row[1]})
      for (const std::string& typed : {"আমি " + word + " কথা", word})
        EXPECT_EQ(correct_line(typed + "\n", tables).text, typed + "\n") << row[2];
  EXPECT_GE(pairs.size(), 150u);
}

}  // namespace
}  // namespace tezora::test
