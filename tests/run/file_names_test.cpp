/*
 * Checks the two rules about file names: which input paths are accepted, and which output paths
 * are derived from an input path. Both work on the path as a string, and none of these tests
 * creates a file.
 */
#include "run/file_names.h"

#include <gtest/gtest.h>

#include <string>

namespace tezora {
namespace {

struct NameRow {
  const char* name;
  std::string path;
  bool accepted;
};

// The last part of the path must end in exactly ".txt", in lower case, after a real name. A
// leading full stop is allowed if more follows, so "D/.essay.txt" passes, while ".txt" and "..txt"
// do not. A folder called "D.txt" does not help the file "essay" inside it.
TEST(FileNames, AcceptsExactlyTheTxtExtension) {
  const NameRow rows[] = {
      {"plain", "essay.txt", true},
      {"in a folder", "/home/u/essay.txt", true},
      {"two extensions", "archive.tar.txt", true},
      {"spaces", "/home/u/my essay 2.txt", true},
      {"Assamese letters", "/home/u/ৰচনা/অসমীয়া ৰচনা.txt", true},
      {"hidden file with extension", "D/.essay.txt", true},
      {"upper case", "notes.TXT", false},
      {"mixed case", "notes.Txt", false},
      {"longer extension", "notes.text", false},
      {"no extension", "notes", false},
      {"txt without full stop", "notestxt", false},
      {"only the extension", ".txt", false},
      {"only the extension in a folder", "D/.txt", false},
      {"two leading full stops", "..txt", false},
      {"txt elsewhere", "essay.txt.bak", false},
      {"txt folder", "D.txt/essay", false},
      {"folder path", "D/essay.txt/", false},
      {"trailing space", "essay.txt ", false},
      {"empty", "", false},
  };
  for (const NameRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(is_accepted_name(row.path), row.accepted) << row.path;
  }
}

struct OutputRow {
  const char* name;
  std::string input;
  std::string corrected;
  std::string report;
};

// Only the last extension is replaced and the folder is kept, so "archive.tar.txt" gives
// "archive.tar_spellchecked.txt". A corrected file used as input gets the suffix a second time, so
// its outputs have names other than its own.
TEST(FileNames, OutputsReplaceTheExtensionWithTheirSuffixes) {
  const OutputRow rows[] = {
      {"plain", "D/essay.txt", "D/essay_spellchecked.txt", "D/essay_errorList.txt"},
      {"a corrected file again", "D/essay_spellchecked.txt",
       "D/essay_spellchecked_spellchecked.txt", "D/essay_spellchecked_errorList.txt"},
      {"two extensions", "archive.tar.txt", "archive.tar_spellchecked.txt",
       "archive.tar_errorList.txt"},
      {"spaces", "/home/u/my essay.txt", "/home/u/my essay_spellchecked.txt",
       "/home/u/my essay_errorList.txt"},
      {"Assamese letters", "ৰচনা/অসমীয়া.txt", "ৰচনা/অসমীয়া_spellchecked.txt",
       "ৰচনা/অসমীয়া_errorList.txt"},
  };
  for (const OutputRow& row : rows) {
    SCOPED_TRACE(row.name);
    OutputPaths paths = output_paths(row.input);
    EXPECT_EQ(paths.corrected, row.corrected);
    EXPECT_EQ(paths.report, row.report);
  }
}

}  // namespace
}  // namespace tezora
