#include "run/check_run.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <new>
#include <string_view>
#include <system_error>

#include "engine/line_corrector.h"
#include "run/file_error.h"
#include "run/file_handle.h"
#include "run/file_names.h"
#include "run/input_file.h"
#include "run/line_reader.h"
#include "run/line_writer.h"
#include "run/output_files.h"

namespace tezora {

namespace {

// A line longer than this gives its buffers back once written, so that one
// long line does not keep its memory for the rest of the run.
constexpr std::size_t kKeptLineBytes = 1 << 20;

bool same_file(const std::string& a, const std::string& b) {
  std::error_code ignored;  // an output that does not exist yet is not the input
  return std::filesystem::equivalent(a, b, ignored);
}

// Notepad's "Unicode" and "Unicode big endian" begin with these byte-order marks.
bool starts_as_utf16(std::string_view first_line) {
  return first_line.starts_with("\xFF\xFE") || first_line.starts_with("\xFE\xFF");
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

// The run; `number` follows the line being read, for the caller's message
// when memory runs out.
std::variant<CheckResult, Error> check_lines(const std::string& accepted_path, const Tables& tables,
                                             std::size_t& number) {
  OutputPaths paths = output_paths(accepted_path);

  auto opened = open_input(accepted_path);
  if (Error* error = std::get_if<Error>(&opened)) return *error;
  FileHandle input = std::move(std::get<FileHandle>(opened));
  for (const std::string& output : {paths.corrected, paths.report}) {
    if (same_file(accepted_path, output)) {
      return Error{output, "is the input file itself, so it cannot be written", std::nullopt};
    }
  }

  // The first line is read before any output exists, so that an input that
  // cannot be read, or is not UTF-8 from its first bytes, leaves the files of
  // an earlier run alone.
  LineReader reader{input.get()};
  std::string line;
  number = 1;
  ReadStatus status = read_line(reader, line);
  if (status == ReadStatus::failed) return file_error(accepted_path, "cannot be read");
  if (status == ReadStatus::invalid_utf8 && starts_as_utf16(line)) {
    return Error{accepted_path, "is saved as UTF-16 text: save it as UTF-8 to check it", std::nullopt};
  }
  if (status == ReadStatus::invalid_utf8) return Error{accepted_path, "not valid UTF-8", number};

  auto created = create_outputs(paths);
  if (Error* error = std::get_if<Error>(&created)) return *error;
  Descriptor corrected = std::move(std::get<Descriptor>(created));
  LineWriter writer{corrected.get()};

  CheckResult result{paths.corrected, paths.report, {}};
  std::array<std::vector<bool>, kCategoryCount> seen;
  for (Category c : kTableOrder) seen[index_of(c)].assign(tables[index_of(c)].keys.size(), false);

  CorrectedLine out;
  for (; status == ReadStatus::line; ++number, status = read_line(reader, line)) {
    correct_line(line, tables, out);
    // Each corrected line reaches the file in one write before the next line
    // is read, so the file holds every line made so far, whatever happens to
    // the process, at one system call a line.
    if (!write_line(writer, out.text)) return file_error(paths.corrected, "cannot be written");
    for (Category c : kTableOrder) {
      add_findings(out.found[index_of(c)], result.findings[index_of(c)], seen[index_of(c)]);
    }
    if (line.size() > kKeptLineBytes) {
      line = std::string();
      out = CorrectedLine();
    }
  }
  if (status == ReadStatus::failed) return file_error(accepted_path, "cannot be read");
  if (status == ReadStatus::invalid_utf8) return Error{accepted_path, "not valid UTF-8", number};
  errno = 0;
  if (::close(corrected.release()) != 0) return file_error(paths.corrected, "cannot be written");
  return result;
}

}  // namespace

std::variant<CheckResult, Error> check_file(const std::string& accepted_path, const Tables& tables) {
  std::size_t number = 0;
  try {
    return check_lines(accepted_path, tables, number);
  } catch (const std::bad_alloc&) {
    // Only a line can outgrow memory: the rest of a run is small and bounded.
    if (number == 0) return Error{accepted_path, "cannot be checked: not enough memory", std::nullopt};
    return Error{accepted_path, "too long to check: not enough memory for it", number};
  }
}

}  // namespace tezora
