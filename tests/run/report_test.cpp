/*
 * Checks what write_report leaves on disk and what format_report returns. A small text goes
 * through check_file with the fixture tables in a temporary folder, and the report is compared
 * byte for byte with a golden file. That file's own characters are pinned by code point, and its
 * headers, with their numbers made 0, give the report expected of a text without errors. Results
 * built by hand, with no check run, serve the tests of replacing and of failing.
 */
#include "run/report.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "fixture_files.h"

namespace tezora {
namespace {

using testing::make_tables;
using testing::read_file;
using testing::TempFolder;
using testing::write_file;
namespace fs = std::filesystem;

const std::string kExpectedReport = std::string(TEZORA_RUN_TEST_DATA) + "/expected_report.txt";

// Keys found out of table order (L before K), a key with an empty correction
// (L), a table with no findings (juktakhyor), counts above nine, and findings
// in the two categories that list no items.
Tables fixture_tables() {
  return make_tables({
      {Category::bibhokti, "K,k1\nL\nM,m\n"},
      {Category::nottobidhi, "'ষ্ন','ষ্ণ'\n"},
      {Category::juktakhyor, "'ঙ্ক্','ঙ্ক'\n"},
      {Category::chandrabindu, "আঁক,আক\n"},
      {Category::protyay, "খন,খন\n"},
      {Category::punctuation, "'|'x'৷'\n"},
      {Category::wrong_words, "পৰিক্ষা,পৰীক্ষা\nহ'ল,হ’ল\n"},
  });
}

// K stands here twice and L once, so the bibhokti total is 3; the bars add up to 1 + 2 + 10 = 13.
// The fourth line ends in CR LF and the last has no line end.
constexpr const char* kFixtureText =
    "L K কৃষ্ন\n"
    "আঁক আঁক পৰিক্ষা|\n"
    "K খন||\n"
    "সি হ'ল\r\n"
    "||||||||||";

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  // Resuming one byte past each hit counts overlapping matches too: "aa" is in "aaa" twice.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(Report, GoldenReportOfASmallRun) {
  const Tables tables = fixture_tables();
  TempFolder folder;
  write_file(folder / "essay.txt", kFixtureText);
  auto run = check_file(folder / "essay.txt", tables);
  // The message is evaluated only when the assertion fails; on a good result std::get<Error> would
  // throw.
  ASSERT_TRUE(std::holds_alternative<CheckResult>(run)) << describe(std::get<Error>(run));
  const CheckResult& result = std::get<CheckResult>(run);

  EXPECT_EQ(write_report(result, tables), std::nullopt);
  const std::string expected = read_file(kExpectedReport);
  // Without this, an empty golden file would match an empty report.
  ASSERT_FALSE(expected.empty()) << kExpectedReport;
  EXPECT_EQ(read_file(result.report_path), expected);
  EXPECT_EQ(format_report(result, tables), expected);
}

// The golden file is held to the characters that look alike but must be exact,
// written here by code point so that no editor or normalisation can blur them.
TEST(Report, ExpectedReportHasTheExactCharacters) {
  const std::string expected = read_file(kExpectedReport);
  const std::string bibhokti_total =  // "# বিভক্তিৰ মুঠ ভুলৰ সংখ্যা: 3"
      "# \u09AC\u09BF\u09AD\u0995\u09CD\u09A4\u09BF\u09F0 \u09AE\u09C1\u09A0 "
      "\u09AD\u09C1\u09B2\u09F0 \u09B8\u0982\u0996\u09CD\u09AF\u09BE: 3\n\n";
  const std::string protyay = "\u09AA\u09CD\u09F0\u09A4\u09CD\u09AF\u09DF\u09F0";  // প্ৰত্যয়ৰ
  const std::string they_are =
      " \u09B8\u09C7\u0987\u0995\u09C7\u0987\u099F\u09BE \u09B9\u2019\u09B2 -->\n\n";

  // rfind from position 0 can match only at the start, so this total must open the report.
  EXPECT_EQ(expected.rfind(bibhokti_total, 0), 0u);
  EXPECT_EQ(count(expected, protyay), 2u);
  EXPECT_EQ(count(expected, "# " + protyay + " \u098F\u0995\u0995 "), 1u);
  EXPECT_EQ(count(expected, they_are), 5u);
  EXPECT_EQ(count(expected, "\u09B0"), 0u) << "Bengali ra instead of U+09F0";
  // Even NFC splits U+09DF into U+09AF and U+09BC, so a normalised golden file is caught here.
  EXPECT_EQ(count(expected, "\u09BC"), 0u) << "a decomposed \u09DF";
  EXPECT_NE(expected.rfind("\xEF\xBB\xBF", 0), 0u) << "byte-order mark";
  EXPECT_EQ(count(expected, "\r"), 0u);
}

TEST(Report, NoFindingsGivesFourteenHeadersEachFollowedByAnEmptyLine) {
  const Tables tables = fixture_tables();
  TempFolder folder;
  write_file(folder / "essay.txt", "এই লেখাত একো ভুল নাই\n");
  auto run = check_file(folder / "essay.txt", tables);
  ASSERT_TRUE(std::holds_alternative<CheckResult>(run)) << describe(std::get<Error>(run));
  ASSERT_EQ(write_report(std::get<CheckResult>(run), tables), std::nullopt);

  // The golden file's fourteen headers, every number made 0.
  std::istringstream golden(read_file(kExpectedReport));
  std::string expected;
  std::size_t headers = 0;
  for (std::string line; std::getline(golden, line);) {
    if (line.rfind("# ", 0) != 0) continue;
    // The number starts right after ": ", which each header must hold. Whatever follows the digits
    // is kept, so "# x: 13 y" becomes "# x: 0 y".
    const std::size_t digits = line.find(": ") + 2;
    const std::size_t after = line.find_first_not_of("0123456789", digits);
    expected += line.substr(0, digits) + "0" +
                (after == std::string::npos ? "" : line.substr(after)) + "\n\n";
    ++headers;
  }
  // Guards the expected text itself, which would shrink along with a golden file that lost
  // headers.
  EXPECT_EQ(headers, 14u);
  EXPECT_EQ(read_file(folder / "essay_errorList.txt"), expected);
}

TEST(Report, ReplacesWhateverTheFileHeld) {
  TempFolder folder;
  CheckResult result{folder / "essay_spellchecked.txt", folder / "essay_errorList.txt", {}};
  const Tables tables = fixture_tables();
  // Long enough that a shorter report written over it without truncating would leave a tail of x.
  write_file(result.report_path, std::string(10000, 'x'));
  ASSERT_EQ(write_report(result, tables), std::nullopt);
  EXPECT_EQ(read_file(result.report_path), format_report(result, tables));
}

TEST(Report, WriteFailuresNameTheReportFile) {
  const Tables tables = fixture_tables();
  TempFolder folder;
  CheckResult taken_by_folder{folder / "a_spellchecked.txt", folder / "a_errorList.txt", {}};
  fs::create_directory(taken_by_folder.report_path);
  auto error = write_report(taken_by_folder, tables);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->file, taken_by_folder.report_path);

  // The skip leaves the test here, after the folder case above has already been checked.
  if (!fs::exists("/dev/full")) {
    GTEST_SKIP() << "needs /dev/full, a device on which every write fails";
  }
  CheckResult full_device{folder / "b_spellchecked.txt", folder / "b_errorList.txt", {}};
  // /dev/full can be opened but refuses the data, so the reason must speak of writing, not of
  // creating.
  fs::create_symlink("/dev/full", full_device.report_path);
  error = write_report(full_device, tables);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->file, full_device.report_path);
  EXPECT_NE(error->reason.find("written"), std::string::npos) << error->reason;
}

}  // namespace
}  // namespace tezora
