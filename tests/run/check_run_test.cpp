/*
 * Runs check_file on real files in a temporary folder and inspects what it returns and what it
 * leaves on disk. A run yields either a CheckResult or an Error, and writes a corrected file and a
 * report file beside the input. The tests cover line ends, findings gathered over several lines,
 * outputs left by an earlier run, and the three kinds of refusal: unreadable input, invalid UTF-8,
 * and an output that is the input itself. For the refusals, the state of the output files matters
 * as much as the error.
 */
#include "run/check_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fixture_files.h"
#include "run/file_names.h"

namespace tezora {
namespace {

using testing::make_tables;
using testing::read_file;
using testing::TempFolder;
using testing::write_file;
namespace fs = std::filesystem;

struct LineEndRow {
  const char* name;
  std::string input;
  // Each line ends in one LF here, even a last line that had no terminator; an empty file has no
  // lines and stays empty.
  std::string corrected;
};

// A CR directly followed by LF is one line end, and any other CR is a line end by itself. So
// "a\r\r\nb\n" becomes "a\n\nb\n": the first CR ends "a", and the CR LF ends an empty line.
TEST(CheckRun, LineEndsBecomeOneLfEach) {
  // These lengths place the next byte at a chosen side of offset 65536. After 65535 letters a CR
  // is the last byte of the first 64 KiB and its LF the first byte after it. Dropping one letter
  // puts two bytes of a three-byte character before the boundary, and dropping two puts three
  // bytes of a four-byte character there.
  const std::string block_minus_one(64 * 1024 - 1, 'a');
  const std::string block(64 * 1024, 'a');
  const LineEndRow rows[] = {
      {"LF", "অ\nআ\n", "অ\nআ\n"},
      {"CR LF", "অ\r\nআ\r\n", "অ\nআ\n"},
      {"lone CR", "অ\rআ\r", "অ\nআ\n"},
      {"mixed", "a\r\nb\rc\nd\r", "a\nb\nc\nd\n"},
      {"CR before CR LF", "a\r\r\nb\n", "a\n\nb\n"},
      {"LF before CR", "a\n\rb\n", "a\n\nb\n"},
      {"no final terminator", "a\nb", "a\nb\n"},
      {"one line without terminator", "অসম", "অসম\n"},
      {"byte-order mark kept", "\xEF\xBB\xBFঅ\r\nআ", "\xEF\xBB\xBFঅ\nআ\n"},
      {"empty file", "", ""},
      {"only line ends", "\n\r\n\r", "\n\n\n"},
      {"other separators stay inside the line", "a\x1C\vb\fc\u2028d\u0085e\n",
       "a\x1C\vb\fc\u2028d\u0085e\n"},
      {"CR at the end of a block, LF after it", block_minus_one + "\r\nb",
       block_minus_one + "\nb\n"},
      {"CR LF at the start of a block", block + "\r\nb", block + "\nb\n"},
      {"lone CR at the end of a block", block_minus_one + "\rb", block_minus_one + "\nb\n"},
      {"CR as the last byte of a block and of the file", block_minus_one + "\r",
       block_minus_one + "\n"},
      {"character cut after its first byte by a block's end", block_minus_one + "অ\n", block_minus_one + "অ\n"},
      {"character cut after its second byte by a block's end", block_minus_one.substr(1) + "অ\n",
       block_minus_one.substr(1) + "অ\n"},
      {"four-byte character cut by a block's end", block_minus_one.substr(2) + "\U0001F600\n",
       block_minus_one.substr(2) + "\U0001F600\n"},
  };
  // With empty tables nothing is replaced, so a difference between input and output can come only
  // from the line ends.
  const Tables tables = make_tables({});
  for (const LineEndRow& row : rows) {
    SCOPED_TRACE(row.name);
    TempFolder folder;
    write_file(folder / "in.txt", row.input);
    auto run = check_file(folder / "in.txt", tables);
    // The message is built only when the assertion fails, so std::get<Error> is not reached while
    // the variant holds a CheckResult.
    ASSERT_TRUE(std::holds_alternative<CheckResult>(run)) << describe(std::get<Error>(run));
    EXPECT_EQ(read_file(folder / "in_spellchecked.txt"), row.corrected);
    EXPECT_TRUE(fs::exists(folder / "in_errorList.txt"));
    // A run without findings still creates its report, with no bytes in it.
    EXPECT_EQ(fs::file_size(folder / "in_errorList.txt"), 0u);
  }
}

TEST(CheckRun, FindingsCoverTheWholeFileInOrderOfFirstOccurrence) {
  const Tables tables = make_tables({
      {Category::bibhokti, "K,k\nL,l\nM,m\n"},
      {Category::wrong_words, "'ভুল','শুদ্ধ'\n"},
  });
  TempFolder folder;
  // K is row 0, L row 1 and M row 2 of the first table. The text holds L, K, K, L, K in that
  // order, so the total is 5 and the distinct indices are 1, then 0. M does not occur and must not
  // be listed. The repeats lie on different lines, so counting or removing duplicates line by line
  // would give another result.
  write_file(folder / "essay.txt", "L K\nK ভুল L\r\nK");
  auto run = check_file(folder / "essay.txt", tables);
  ASSERT_TRUE(std::holds_alternative<CheckResult>(run)) << describe(std::get<Error>(run));
  const CheckResult& result = std::get<CheckResult>(run);

  EXPECT_EQ(result.corrected_path, folder / "essay_spellchecked.txt");
  EXPECT_EQ(result.report_path, folder / "essay_errorList.txt");
  EXPECT_EQ(read_file(result.corrected_path), "l k\nk শুদ্ধ l\nk\n");

  const Findings& bibhokti = result.findings[index_of(Category::bibhokti)];
  EXPECT_EQ(bibhokti.total, 5u);
  EXPECT_EQ(bibhokti.distinct, (std::vector<std::uint32_t>{1, 0}));
  const Findings& words = result.findings[index_of(Category::wrong_words)];
  EXPECT_EQ(words.total, 1u);
  EXPECT_EQ(words.distinct, (std::vector<std::uint32_t>{0}));
  // The remaining five categories have empty tables, so a finding filed under the wrong category
  // shows up here.
  for (Category c : {Category::nottobidhi, Category::juktakhyor, Category::chandrabindu,
                     Category::protyay, Category::punctuation}) {
    SCOPED_TRACE(category_name(c));
    EXPECT_EQ(result.findings[index_of(c)].total, 0u);
    EXPECT_TRUE(result.findings[index_of(c)].distinct.empty());
  }
}

TEST(CheckRun, EmptiesTheOutputsOfAnEarlierRun) {
  TempFolder folder;
  write_file(folder / "essay.txt", "নতুন\n");
  // The old contents are longer than the new ones, 24 bytes against 13, so a file that was
  // overwritten but not truncated would keep a visible tail.
  write_file(folder / "essay_spellchecked.txt", "old corrected text\nmore\n");
  write_file(folder / "essay_errorList.txt", "old report\n");
  auto run = check_file(folder / "essay.txt", make_tables({}));
  ASSERT_TRUE(std::holds_alternative<CheckResult>(run)) << describe(std::get<Error>(run));
  EXPECT_EQ(read_file(folder / "essay_spellchecked.txt"), "নতুন\n");
  EXPECT_EQ(read_file(folder / "essay_errorList.txt"), "");
}

struct UnreadableRow {
  const char* name;
  bool is_folder;  // otherwise the input does not exist
};

TEST(CheckRun, InputThatCannotBeReadTouchesNoOutput) {
  const UnreadableRow rows[] = {{"missing", false}, {"a folder", true}};
  for (const UnreadableRow& row : rows) {
    SCOPED_TRACE(row.name);
    // Both starting states are needed: without earlier outputs a wrongly created file shows, and
    // with them a wrongly truncated one does.
    for (bool earlier_outputs : {false, true}) {
      SCOPED_TRACE(earlier_outputs ? "outputs of an earlier run" : "no earlier outputs");
      TempFolder folder;
      const std::string input = folder / "essay.txt";
      // The folder has an accepted .txt name, so only its kind can make the run fail.
      if (row.is_folder) fs::create_directory(input);
      if (earlier_outputs) {
        write_file(folder / "essay_spellchecked.txt", "earlier\n");
        write_file(folder / "essay_errorList.txt", "earlier report\n");
      }
      auto run = check_file(input, make_tables({}));
      ASSERT_TRUE(std::holds_alternative<Error>(run));
      const Error& error = std::get<Error>(run);
      EXPECT_EQ(error.file, input);
      // The failure concerns the file as a whole, so no line is given.
      EXPECT_FALSE(error.line.has_value());
      if (earlier_outputs) {
        EXPECT_EQ(read_file(folder / "essay_spellchecked.txt"), "earlier\n");
        EXPECT_EQ(read_file(folder / "essay_errorList.txt"), "earlier report\n");
      } else {
        EXPECT_FALSE(fs::exists(folder / "essay_spellchecked.txt"));
        EXPECT_FALSE(fs::exists(folder / "essay_errorList.txt"));
      }
    }
  }
}

struct InvalidRow {
  const char* name;
  std::string input;
  std::size_t line;
  std::optional<std::string> written;  // the corrected lines before the bad one; none: no output made
};

// A bad first line is found before any output is made; a later one stops the
// run there, the lines before it written. Characters and bad bytes that cross
// from one block of the reader into the next are judged like any other.
TEST(CheckRun, InvalidUtf8StopsAtItsLine) {
  // With "a\n" in front, dropping two letters puts \xE0 at offset 65535 and \xA6 at 65536, on
  // either side of the block's end. Dropping four starts the five continuation bytes at 65533,
  // three before the boundary and two after it. With the full length, \xFF stands at 65539, inside
  // the second block.
  const std::string block_minus(64 * 1024 - 1, 'a');
  const InvalidRow rows[] = {
      {"lone continuation byte", "অ\nআ\n\x80\nই\n", 3, "অ\nআ\n"},
      {"overlong form", "a\r\n\xC0\xAF\r\nb\r\n", 2, "a\n"},
      {"surrogate", "a\n\xED\xA0\x80\n", 2, "a\n"},
      {"above U+10FFFF", "\xF4\x90\x80\x80\n", 1, std::nullopt},
      {"sequence cut by a line end", "a\rb\xE0\xA6\rc", 2, "a\n"},
      {"sequence cut by the end of the file", "a\nb\nc\xE0\xA6", 3, "a\nb\n"},
      {"invalid byte", "\xFF", 1, std::nullopt},
      {"sequence cut by the end of a block and a bad byte", "a\n" + block_minus.substr(2) + "\xE0\xA6" + "b\n", 2, "a\n"},
      {"continuation bytes without a lead across a block's end", "a\n" + block_minus.substr(4) + "\x80\x80\x80\x80\x80\n", 2, "a\n"},
      {"bad byte in the second block of a line", "a\n" + block_minus + "bc\xFF\n", 2, "a\n"},
  };
  for (const InvalidRow& row : rows) {
    SCOPED_TRACE(row.name);
    TempFolder folder;
    const std::string input = folder / "essay.txt";
    write_file(input, row.input);
    auto run = check_file(input, make_tables({}));
    ASSERT_TRUE(std::holds_alternative<Error>(run));
    const Error& error = std::get<Error>(run);
    EXPECT_EQ(error.file, input);
    EXPECT_EQ(error.line, row.line);
    EXPECT_NE(describe(error).find("line " + std::to_string(row.line) + ":"), std::string::npos);
    if (row.written) {
      EXPECT_EQ(read_file(folder / "essay_spellchecked.txt"), *row.written);
      EXPECT_TRUE(fs::exists(folder / "essay_errorList.txt"));
      // The report stays empty even though the run failed; the bad line is told only through the
      // returned Error.
      EXPECT_EQ(fs::file_size(folder / "essay_errorList.txt"), 0u);
    } else {
      EXPECT_FALSE(fs::exists(folder / "essay_spellchecked.txt"));
      EXPECT_FALSE(fs::exists(folder / "essay_errorList.txt"));
    }
  }
}

struct SameFileRow {
  const char* name;
  const char* output;
  bool hard_link;  // otherwise a symbolic link
};

// Opening such an output for writing would truncate the text still to be read. Either output can
// be the one that is linked, so both must be examined before the first is created.
TEST(CheckRun, OutputThatIsTheInputIsRefusedBeforeAnythingIsCreated) {
  const SameFileRow rows[] = {
      {"corrected file, symbolic link", "essay_spellchecked.txt", false},
      {"corrected file, hard link", "essay_spellchecked.txt", true},
      {"report file, symbolic link", "essay_errorList.txt", false},
      {"report file, hard link", "essay_errorList.txt", true},
  };
  for (const SameFileRow& row : rows) {
    SCOPED_TRACE(row.name);
    TempFolder folder;
    const std::string input = folder / "essay.txt";
    write_file(input, "অসমীয়া\n");
    const std::string link = folder / row.output;
    if (row.hard_link) {
      // A hard link shares the file but not its name, and nothing in its path points back to the
      // input, so comparing paths would not reveal it.
      fs::create_hard_link(input, link);
    } else {
      // The relative target is resolved from the folder of the link, where the input lies.
      fs::create_symlink("essay.txt", link);
    }
    auto run = check_file(input, make_tables({}));
    ASSERT_TRUE(std::holds_alternative<Error>(run));
    // The error names the output that clashes, not the input.
    EXPECT_EQ(std::get<Error>(run).file, link);
    EXPECT_EQ(read_file(input), "অসমীয়া\n");
    for (const char* name : {"essay_spellchecked.txt", "essay_errorList.txt"}) {
      // The linked name exists because the test made it, so only the other output must be absent.
      // The std::string makes this a comparison of characters; two plain pointers would be
      // compared by address.
      if (std::string(name) != row.output) {
        EXPECT_FALSE(fs::exists(folder / name)) << name;
      }
    }
  }
}

}  // namespace
}  // namespace tezora
