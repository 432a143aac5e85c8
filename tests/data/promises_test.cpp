// What the start screen promises, one sentence each, through the shipped tables.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "engine/category.h"
#include "engine/correction_table.h"
#include "engine/line_corrector.h"
#include "tests/data/table_files.h"

namespace tezora::test {
namespace {

struct PromiseRow {
  const char* name;
  std::string line;
  std::string expected;
};

TEST(StartScreenPromises, ShippedTablesKeepThem) {
  const Tables tables = shipped_tables();
  const PromiseRow rows[] = {
      // Cleans: Bengali ra, Old method of writing ঢ়,ড়,য়,|
      {"Bengali ra", "আমা\u09B0 ঘ\u09B0", "আমা\u09F0 ঘ\u09F0"},
      {"ঢ় with the nukta", "বু\u09A2\u09BC\u09BE", "বু\u09DD\u09BE"},
      {"ড় with the nukta", "কাঁ\u09A1\u09BC", "কাঁ\u09DC"},
      {"য় with the nukta", "নি\u09AF\u09BCম", "নি\u09DFম"},
      {"bar for the danda", "সি আহিল|", "সি আহিল\u0964"},
      {"two bars for the double danda", "সি আহিল||", "সি আহিল\u0965"},
      // Cleans: Punctuation errors
      {"space before the danda", "সি আহিল \u0964", "সি আহিল\u0964"},
      {"space before a question mark", "কিয় ?", "কিয়?"},
      {"opening quotation mark before the danda", "‘সি আহিল“\u0964", "‘সি আহিল\u0964”"},
      // Cleans: Double or triple space between two words
      {"double space", "সি  আহিল", "সি আহিল"},
      // Cleans: নিৰ্দেশাত্মক প্ৰত্যয়
      {"definitive typed apart", "ঘৰ টো ডাঙৰ", "ঘৰটো ডাঙৰ"},
      {"plural typed apart", "তেওঁ লোক আহিল", "তেওঁলোক আহিল"},
      // Rectifies: Violation of ণত্ব বিধি, ষত্ব বিধি
      {"ণত্ব বিধি", "সেই কাৰনে আহিল", "সেই কাৰণে আহিল"},
      {"ষত্ব বিধি", "ঘৰটো পৰিস্কাৰ", "ঘৰটো পৰিষ্কাৰ"},
      // Rectifies: Invalid conjuncts
      {"misspelt conjunct", "উজ্বল পোহৰ", "উজ্জ্বল পোহৰ"},
      {"ৎ as a conjunct", "উত্পাদন", "উৎপাদন"},
      {"virama before a vowel sign", "ক\u09CD\u09BEম", "কাম"},
      // Rectifies: Invalid চন্দ্ৰবিন্দু
      {"chandrabindu before the vowel sign", "প\u0981\u09BEচ", "পা\u0981চ"},
      {"chandrabindu on the wrong letter", "তেঁও আহিল", "তেওঁ আহিল"},
      // Rectifies: Mistake of বিভক্তি
      {"case ending on the nominative", "মইৰ ঘৰ", "মোৰ ঘৰ"},
  };
  for (const PromiseRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(correct_line(row.line + "\n", tables).text, row.expected + "\n");
  }
}

TEST(StartScreenPromises, TwoThousandCommonlyMistakenWords) {
  auto loaded = load_table(data_directory() / "wrong_words.txt", ',');
  ASSERT_TRUE(std::holds_alternative<CorrectionTable>(loaded)) << describe(std::get<Error>(loaded));
  EXPECT_GE(std::get<CorrectionTable>(loaded).keys.size(), 2000u);
}

}  // namespace
}  // namespace tezora::test
