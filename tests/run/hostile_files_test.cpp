// What a careless or a hostile hand can leave where a run reads and writes:
// links, named pipes, devices, folders, other encodings, read-only files,
// lines too long for the memory there is, a disk that fills. Each row runs in
// a child process, so that a hang, an abort or a limit stays there.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "fixture_files.h"
#include "run/check_run.h"
#include "run/report.h"

namespace tezora {
namespace {

using testing::ChildLimits;
using testing::kAddressSpaceCanBeLimited;
using testing::make_tables;
using testing::read_file;
using testing::run_in_child;
using testing::TempFolder;
using testing::write_file;
namespace fs = std::filesystem;

constexpr std::uint64_t kMegabyte = 1 << 20;
const std::string kLine = "ভুল কথা\n";
const std::string kCorrectedLine = "শুদ্ধ কথা\n";

const Tables& word_table() {
  static const Tables tables = make_tables({{Category::wrong_words, "'ভুল','শুদ্ধ'\n"}});
  return tables;
}

// The report of a run in which the word table's key was found `times` times.
std::string report_of(std::uint64_t times) {
  CheckResult result;
  if (times > 0) result.findings[index_of(Category::wrong_words)] = {times, {0}};
  return format_report(result, word_table());
}

std::string repeated(std::string_view part, std::size_t times) {
  std::string text;
  text.reserve(part.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += part;
  return text;
}

// A long line of ASCII with the word table's key now and then.
constexpr std::string_view kLongLinePart = "ভুল aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa ";
constexpr std::string_view kLongLinePartCorrected = "শুদ্ধ aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa ";
std::size_t long_line_parts(std::uint64_t bytes) { return bytes / kLongLinePart.size(); }
std::string long_line(std::uint64_t bytes) { return repeated(kLongLinePart, long_line_parts(bytes)) + "\n"; }
std::string long_line_corrected(std::uint64_t bytes) {
  std::string text = repeated(kLongLinePartCorrected, long_line_parts(bytes));
  text.back() = '\n';  // the trailing space is trimmed
  return text;
}

// What a name in the folder holds after the run.
struct Held {
  enum Kind { bytes, nothing, named_pipe, folder } kind;
  std::string text;  // for bytes
};
Held bytes(std::string text) { return {Held::bytes, std::move(text)}; }
const Held kNothing{Held::nothing, ""};
const Held kNamedPipe{Held::named_pipe, ""};
const Held kFolder{Held::folder, ""};

struct After {
  const char* name;
  Held held;
};

struct HostileRow {
  const char* name;
  std::function<void(const TempFolder&)> lay_out;  // essay.txt and what lies beside it
  ChildLimits limits;
  std::string outcome;  // "ok", or how the message begins, with the path of the file inside the folder
  std::vector<After> after;
};

// The files of an earlier run of essay.txt.
const std::string kEarlier = "earlier\n";
const std::string kEarlierReport = "earlier report\n";
void earlier_outputs(const TempFolder& folder) {
  write_file(folder / "essay_spellchecked.txt", kEarlier);
  write_file(folder / "essay_errorList.txt", kEarlierReport);
}
void essay(const TempFolder& folder) { write_file(folder / "essay.txt", kLine); }
void named_pipe(const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }

const std::string kUtf16Le("\xFF\xFE\x2D\x09\xC1\x09\xB2\x09\r\0\n\0", 12);
const std::string kUtf16Be("\xFE\xFF\x09\x2D\x09\xC1\x09\xB2\0\r\0\n", 12);
const std::string kPng("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);

// Lays out each row in a folder of its own, runs it in a child process and
// checks how the child ended, what the run said, and what each name holds.
void expect_rows(const std::vector<HostileRow>& rows) {
  for (const HostileRow& row : rows) {
    SCOPED_TRACE(row.name);
    TempFolder folder;
    row.lay_out(folder);
    const auto outcome = run_in_child(row.limits, [&] {
      auto run = check_file(folder / "essay.txt", word_table());
      if (const Error* error = std::get_if<Error>(&run)) return describe(*error);
      if (std::optional<Error> error = write_report(std::get<CheckResult>(run), word_table())) {
        return "report: " + describe(*error);
      }
      return std::string("ok");
    });
    EXPECT_EQ(outcome.ended, "exit 0");
    if (row.outcome == "ok") {
      EXPECT_EQ(outcome.output, "ok");
    } else {
      EXPECT_TRUE(outcome.output.starts_with(folder / row.outcome)) << outcome.output;
    }
    for (const After& after : row.after) {
      SCOPED_TRACE(after.name);
      const fs::file_status status = fs::symlink_status(folder / after.name);
      switch (after.held.kind) {
        case Held::bytes:
          EXPECT_TRUE(fs::is_regular_file(status));
          if (after.held.text.size() < 4096) {
            EXPECT_EQ(read_file(folder / after.name), after.held.text);
          } else {
            EXPECT_TRUE(read_file(folder / after.name) == after.held.text);  // megabytes: not printed
          }
          break;
        case Held::nothing: EXPECT_FALSE(fs::exists(status)); break;
        case Held::named_pipe: EXPECT_TRUE(fs::is_fifo(status)); break;
        case Held::folder: EXPECT_TRUE(fs::is_directory(status)); break;
      }
    }
  }
}

TEST(HostileFiles, NeverHarmAFileNorReportAWrongResult) {
  const std::vector<HostileRow> rows = {
      // Outputs that are links: each name gets a file of its own.
      {"report links to the corrected file",
       [](const TempFolder& f) {
         essay(f);
         write_file(f / "essay_spellchecked.txt", kEarlier);
         fs::create_symlink("essay_spellchecked.txt", f / "essay_errorList.txt");
       },
       {}, "ok",
       {{"essay.txt", bytes(kLine)}, {"essay_spellchecked.txt", bytes(kCorrectedLine)}, {"essay_errorList.txt", bytes(report_of(1))}}},
      {"corrected file links to the report",
       [](const TempFolder& f) {
         essay(f);
         write_file(f / "essay_errorList.txt", kEarlierReport);
         fs::create_symlink("essay_errorList.txt", f / "essay_spellchecked.txt");
       },
       {}, "ok",
       {{"essay.txt", bytes(kLine)}, {"essay_spellchecked.txt", bytes(kCorrectedLine)}, {"essay_errorList.txt", bytes(report_of(1))}}},
      {"the outputs are hard links of one file",
       [](const TempFolder& f) {
         essay(f);
         write_file(f / "essay_spellchecked.txt", kEarlier);
         fs::create_hard_link(f / "essay_spellchecked.txt", f / "essay_errorList.txt");
       },
       {}, "ok",
       {{"essay.txt", bytes(kLine)}, {"essay_spellchecked.txt", bytes(kCorrectedLine)}, {"essay_errorList.txt", bytes(report_of(1))}}},
      {"report links to an unrelated file",
       [](const TempFolder& f) {
         essay(f);
         write_file(f / "unrelated.txt", "keep me\n");
         fs::create_symlink("unrelated.txt", f / "essay_errorList.txt");
       },
       {}, "ok",
       {{"unrelated.txt", bytes("keep me\n")}, {"essay_spellchecked.txt", bytes(kCorrectedLine)}, {"essay_errorList.txt", bytes(report_of(1))}}},
      {"corrected file is a hard link of an unrelated file",
       [](const TempFolder& f) {
         essay(f);
         write_file(f / "unrelated.txt", "keep me\n");
         fs::create_hard_link(f / "unrelated.txt", f / "essay_spellchecked.txt");
       },
       {}, "ok",
       {{"unrelated.txt", bytes("keep me\n")}, {"essay_spellchecked.txt", bytes(kCorrectedLine)}, {"essay_errorList.txt", bytes(report_of(1))}}},

      // Only regular files are read or written, and nothing is waited on.
      {"input is a named pipe",
       [](const TempFolder& f) {
         named_pipe(f / "essay.txt");
         earlier_outputs(f);
       },
       {}, "essay.txt: is a named pipe (FIFO), not a regular file",
       {{"essay.txt", kNamedPipe}, {"essay_spellchecked.txt", bytes(kEarlier)}, {"essay_errorList.txt", bytes(kEarlierReport)}}},
      {"corrected file's name is a named pipe",
       [](const TempFolder& f) {
         essay(f);
         named_pipe(f / "essay_spellchecked.txt");
         write_file(f / "essay_errorList.txt", kEarlierReport);
       },
       {}, "essay_spellchecked.txt: is a named pipe (FIFO), not a regular file",
       {{"essay.txt", bytes(kLine)}, {"essay_spellchecked.txt", kNamedPipe}, {"essay_errorList.txt", bytes(kEarlierReport)}}},
      {"report's name is a named pipe",
       [](const TempFolder& f) {
         essay(f);
         write_file(f / "essay_spellchecked.txt", kEarlier);
         named_pipe(f / "essay_errorList.txt");
       },
       {}, "essay_errorList.txt: is a named pipe (FIFO), not a regular file",
       {{"essay.txt", bytes(kLine)}, {"essay_spellchecked.txt", bytes(kEarlier)}, {"essay_errorList.txt", kNamedPipe}}},
      {"input links to a device that never ends",
       [](const TempFolder& f) { fs::create_symlink("/dev/zero", f / "essay.txt"); },
       {}, "essay.txt: is a device, not a regular file",
       {{"essay_spellchecked.txt", kNothing}, {"essay_errorList.txt", kNothing}}},

      // Not UTF-8 from the first bytes: nothing is touched.
      {"UTF-16, little-endian as Notepad saves it",
       [&](const TempFolder& f) {
         write_file(f / "essay.txt", kUtf16Le);
         earlier_outputs(f);
       },
       {}, "essay.txt: is saved as UTF-16 text: save it as UTF-8",
       {{"essay.txt", bytes(kUtf16Le)}, {"essay_spellchecked.txt", bytes(kEarlier)}, {"essay_errorList.txt", bytes(kEarlierReport)}}},
      {"UTF-16, big-endian",
       [&](const TempFolder& f) {
         write_file(f / "essay.txt", kUtf16Be);
         earlier_outputs(f);
       },
       {}, "essay.txt: is saved as UTF-16 text: save it as UTF-8",
       {{"essay.txt", bytes(kUtf16Be)}, {"essay_spellchecked.txt", bytes(kEarlier)}, {"essay_errorList.txt", bytes(kEarlierReport)}}},
      {"a PNG image named .txt",
       [&](const TempFolder& f) {
         write_file(f / "essay.txt", kPng);
         earlier_outputs(f);
       },
       {}, "essay.txt: line 1: not valid UTF-8",
       {{"essay.txt", bytes(kPng)}, {"essay_spellchecked.txt", bytes(kEarlier)}, {"essay_errorList.txt", bytes(kEarlierReport)}}},

      // An output that cannot be made: neither is emptied.
      {"report's name is a folder",
       [](const TempFolder& f) {
         essay(f);
         write_file(f / "essay_spellchecked.txt", kEarlier);
         fs::create_directory(f / "essay_errorList.txt");
       },
       {}, "essay_errorList.txt: is a folder, not a regular file",
       {{"essay.txt", bytes(kLine)}, {"essay_spellchecked.txt", bytes(kEarlier)}, {"essay_errorList.txt", kFolder}}},
      {"corrected file's name is a folder",
       [](const TempFolder& f) {
         essay(f);
         fs::create_directory(f / "essay_spellchecked.txt");
         write_file(f / "essay_errorList.txt", kEarlierReport);
       },
       {}, "essay_spellchecked.txt: is a folder, not a regular file",
       {{"essay.txt", bytes(kLine)}, {"essay_spellchecked.txt", kFolder}, {"essay_errorList.txt", bytes(kEarlierReport)}}},
      {"report is read-only",
       [](const TempFolder& f) {
         essay(f);
         earlier_outputs(f);
         fs::permissions(f / "", fs::perms::all);
         fs::permissions(f / "essay_spellchecked.txt", fs::perms::owner_read | fs::perms::owner_write |
                                                           fs::perms::group_write | fs::perms::others_write);
         fs::permissions(f / "essay_errorList.txt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       {.unprivileged = true}, "essay_errorList.txt: cannot be created: Permission denied",
       {{"essay.txt", bytes(kLine)}, {"essay_spellchecked.txt", bytes(kEarlier)}, {"essay_errorList.txt", bytes(kEarlierReport)}}},

      // A disk that fills part way: the corrected file ends on a whole line.
      {"disk fills in the third line",
       [](const TempFolder& f) { write_file(f / "essay.txt", kLine + kLine + kLine); },
       {.file_size = 2 * kCorrectedLine.size() + 3}, "essay_spellchecked.txt: cannot be written: File too large",
       {{"essay.txt", bytes(kLine + kLine + kLine)}, {"essay_spellchecked.txt", bytes(kCorrectedLine + kCorrectedLine)}, {"essay_errorList.txt", bytes("")}}},
  };
  expect_rows(rows);
}

// A line that needs more memory than there is, in a child whose address space
// is limited (which AddressSanitizer's runtime cannot run under).
TEST(HostileFiles, LongLinesUnderAMemoryLimit) {
  if (!kAddressSpaceCanBeLimited) GTEST_SKIP() << "a memory limit needs a build without AddressSanitizer";
  const std::vector<HostileRow> rows = {
      {"bad byte a megabyte into a long line without a line end",
       [](const TempFolder& f) {
         write_file(f / "essay.txt", std::string(kMegabyte, 'a') + "\xFF" + std::string(31 * kMegabyte, 'a'));
         earlier_outputs(f);
       },
       {.more_memory = 16 * kMegabyte}, "essay.txt: line 1: not valid UTF-8",
       {{"essay_spellchecked.txt", bytes(kEarlier)}, {"essay_errorList.txt", bytes(kEarlierReport)}}},
      {"line too long for the memory there is",
       [](const TempFolder& f) { write_file(f / "essay.txt", kLine + std::string(48 * kMegabyte, 'a') + "\n" + kLine); },
       {.more_memory = 64 * kMegabyte}, "essay.txt: line 2: too long to check",
       {{"essay_spellchecked.txt", bytes(kCorrectedLine)}, {"essay_errorList.txt", bytes("")}}},
      {"long line checked in five times its length",
       [](const TempFolder& f) { write_file(f / "essay.txt", long_line(24 * kMegabyte)); },
       {.more_memory = 5 * 24 * kMegabyte}, "ok",
       {{"essay_spellchecked.txt", bytes(long_line_corrected(24 * kMegabyte))},
        {"essay_errorList.txt", bytes(report_of(long_line_parts(24 * kMegabyte)))}}},
  };
  expect_rows(rows);
}

// After a run with a long line, the memory it took is free again: what the
// limit leaves once the run has ended can be taken whole.
TEST(HostileFiles, MemoryComesBackAfterALongLine) {
  if (!kAddressSpaceCanBeLimited) GTEST_SKIP() << "a memory limit needs a build without AddressSanitizer";
  const std::uint64_t line_bytes = 24 * kMegabyte;
  TempFolder folder;
  write_file(folder / "essay.txt", long_line(line_bytes));
  const auto outcome = run_in_child({.more_memory = 5 * line_bytes}, [&] {
#if defined(__GLIBC__)
    // What the allocator keeps of freed blocks is not the run's doing: a fixed
    // threshold gives every block of a megabyte or more back to the system.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    auto run = check_file(folder / "essay.txt", word_table());
    if (const Error* error = std::get_if<Error>(&run)) return describe(*error);
    try {
      std::vector<char> rest(4 * line_bytes);
      return std::string("ok");
    } catch (const std::bad_alloc&) {
      return std::string("the run kept its memory");
    }
  });
  EXPECT_EQ(outcome.ended, "exit 0");
  EXPECT_EQ(outcome.output, "ok");
}

}  // namespace
}  // namespace tezora
