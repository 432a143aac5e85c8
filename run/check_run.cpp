#include "run/check_run.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/line_corrector.h"
#include "engine/utf8.h"
#include "run/file_error.h"
#include "run/file_handle.h"
#include "run/file_names.h"
#include "run/line_reader.h"

namespace tezora {

namespace {

bool same_file(const std::string& a, const std::string& b) {
  std::error_code ignored;  // an output that does not exist yet is not the input
  return std::filesystem::equivalent(a, b, ignored);
}

// Adds one line's findings; `seen` marks the keys already listed as distinct.
void add_findings(const FindingList& found, Findings& findings, std::vector<bool>& seen) {
  findings.total += found.size();
  for (std::uint32_t key : found) {
    if (seen[key]) continue;
    seen[key] = true;
    findings.distinct.push_back(key);
  }
}

}  // namespace

std::variant<CheckResult, Error> check_file(const std::string& accepted_path,
                                            const Tables& tables) {
  OutputPaths paths = output_paths(accepted_path);

  // The input is opened and its first block read before any output exists, so
  // a missing or unreadable input leaves the files of an earlier run alone.
  FileHandle input(std::fopen(accepted_path.c_str(), "rb"));
  if (!input) return file_error(accepted_path, "cannot be opened");
  for (const std::string& output : {paths.corrected, paths.report}) {
    if (same_file(accepted_path, output)) {
      return Error{output, "is the input file itself, so it cannot be written", std::nullopt};
    }
  }
  LineReader reader{input.get()};
  if (!read_block(reader)) return file_error(accepted_path, "cannot be read");

  FileHandle corrected(std::fopen(paths.corrected.c_str(), "wb"));
  if (!corrected) return file_error(paths.corrected, "cannot be created");
  // Unbuffered: each corrected line reaches the file in one write before the
  // next line is read, so the file holds every line made so far, whatever
  // happens to the process, at one system call a line.
  std::setvbuf(corrected.get(), nullptr, _IONBF, 0);
  if (FileHandle report{std::fopen(paths.report.c_str(), "wb")}; !report) {
    return file_error(paths.report, "cannot be created");
  }

  CheckResult result{paths.corrected, paths.report, {}};
  std::array<std::vector<bool>, kCategoryCount> seen;
  for (Category c : kTableOrder) seen[index_of(c)].assign(tables[index_of(c)].keys.size(), false);

  std::string line;
  CorrectedLine out;
  for (std::size_t number = 1;; ++number) {
    ReadStatus status = read_line(reader, line);
    if (status == ReadStatus::end_of_file) break;
    if (status == ReadStatus::failed) return file_error(accepted_path, "cannot be read");
    if (first_invalid_utf8(line) != line.size()) {
      return Error{accepted_path, "not valid UTF-8", number};
    }
    correct_line(line, tables, out);
    if (std::fwrite(out.text.data(), 1, out.text.size(), corrected.get()) != out.text.size()) {
      return file_error(paths.corrected, "cannot be written");
    }
    for (Category c : kTableOrder) {
      add_findings(out.found[index_of(c)], result.findings[index_of(c)], seen[index_of(c)]);
    }
  }
  if (std::fclose(corrected.release()) != 0) {
    return file_error(paths.corrected, "cannot be written");
  }
  return result;
}

}  // namespace tezora
