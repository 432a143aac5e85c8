// Corrections must be fixed points: a replacement run through all seven
// passes comes back as it is, and corrected text gives the tables nothing more to do.
#include <gtest/gtest.h>

#include <string>

#include "engine/category.h"
#include "engine/correction_table.h"
#include "engine/line_corrector.h"
#include "engine/utf8.h"
#include "tests/data/assamese_text.h"
#include "tests/data/finding_names.h"
#include "tests/data/table_files.h"

namespace tezora::test {
namespace {

// What the corrector promises for a line that needs no correction.
std::string as_clean_line(std::string_view text) {
  return std::string(text.substr(0, text.size() - trailing_white_space(text))) + "\n";
}

// Calls `check(category, key, replacement)` for every entry of every table.
template <typename Check>
void for_each_entry(const Tables& tables, Check check) {
  for (Category c : kTableOrder) {
    const CorrectionTable& table = tables[index_of(c)];
    for (std::size_t i = 0; i < table.keys.size(); ++i) {
      check(c, table.keys[i], std::string(replacement_at(table, static_cast<std::uint32_t>(i))));
    }
  }
}

TEST(TableStability, EveryReplacementComesBackUnchanged) {
  const Tables tables = shipped_tables();
  for_each_entry(tables, [&](Category c, const std::string& key, const std::string& replacement) {
    if (replacement.find("  ") != std::string::npos) {
      ADD_FAILURE() << category_name(c) << " '" << key << "': replacement holds a double space";
      return;
    }
    const CorrectedLine out = correct_line(replacement + "\n", tables);
    EXPECT_EQ(out.text, as_clean_line(replacement))
        << category_name(c) << " '" << key << "' -> '" << replacement << "' is corrected again by"
        << finding_names(out, tables);
  });
}

// An earlier pass must not take a key away: alone on a line, a key comes out as
// its replacement does (কাহীনী must not become কাঁহীনী on its way to the word table).
TEST(TableStability, EveryKeyAloneComesOutAsItsReplacement) {
  const Tables tables = shipped_tables();
  for_each_entry(tables, [&](Category c, const std::string& key, const std::string& replacement) {
    const CorrectedLine out = correct_line(key + "\n", tables);
    EXPECT_EQ(out.text, correct_line(replacement + "\n", tables).text)
        << category_name(c) << " '" << key << "' -> '" << replacement
        << "' comes out otherwise, found:" << finding_names(out, tables);
  });
}

// Only the tables can tell: the clean-ups halve a run of spaces anew on each run.
TEST(TableStability, CorrectingTwiceFindsNothing) {
  const Tables tables = shipped_tables();
  for (Category c : kTableOrder) {
    for (const std::string& key : tables[index_of(c)].keys) {
      for (const std::string& line : {key, "ক" + key + "ক"}) {
        const CorrectedLine once = correct_line(line + "\n", tables);
        const CorrectedLine twice = correct_line(once.text, tables);
        EXPECT_EQ(finding_names(twice, tables), "")
            << category_name(c) << " '" << key << "' in '" << line << "' corrected again";
      }
    }
  }
}

// A form that must stop at a word end is keyed before a space; before a comma the
// punctuation table holds it. Either way it comes out the same. (Typed with র, an
// earlier pass may leave it with both ras, which a second check puts right.)
TEST(TableStability, WordEndFormsCorrectAlikeBeforeACommaAndASpace) {
  const Tables tables = shipped_tables();
  for (Category c : kTableOrder) {
    if (c == Category::punctuation) continue;
    for (const std::string& key : tables[index_of(c)].keys) {
      if (!key.ends_with(' ') || key.find("\u09B0") != std::string::npos) continue;
      const std::string form = key.substr(0, key.size() - 1);
      EXPECT_EQ(correct_line(form + ",\n", tables).text, correct_line(form + " ,\n", tables).text)
          << category_name(c) << " '" << key << "' before a comma";
    }
  }
}

// Many type Bengali র for ৰ: each key typed so is corrected as typed with ৰ.
TEST(TableStability, KeysTypedWithBengaliRaCorrectAlike) {
  const Tables tables = shipped_tables();

  for (Category c : kTableOrder) {
    for (const std::string& key : tables[index_of(c)].keys) {
      if (key.find("\u09F0") == std::string::npos) continue;
      for (const std::string& line : {key, "ক" + key + "ক"}) {
        const std::string bengali = with_bengali_ra(line);
        EXPECT_EQ(correct_line(bengali + "\n", tables).text, correct_line(line + "\n", tables).text)
            << category_name(c) << " '" << key << "' typed with র";
      }
    }
  }
}

}  // namespace
}  // namespace tezora::test
