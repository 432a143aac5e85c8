// tezora-bench [--tables DIR] FILE.txt...
// Runs the program's own check run and report on each file, with the tables
// loaded as start-up loads them, and prints how long each step took.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/category.h"
#include "engine/correction_table.h"
#include "engine/error.h"
#include "run/check_run.h"
#include "run/file_names.h"
#include "run/report.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

struct FileSize {
  std::uint64_t bytes = 0;
  std::uint64_t lines = 0;
};

// Counted apart from the timed run, with the check run's line ends: LF, CR LF, CR.
std::optional<FileSize> measure(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  FileSize size;
  std::vector<char> buffer(1 << 20);
  char last = '\n';
  while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
    const std::string_view block(buffer.data(), static_cast<std::size_t>(in.gcount()));
    // Each LF and each CR ends a line, except an LF right after a CR.
    size.lines += static_cast<std::uint64_t>(std::count(block.begin(), block.end(), '\n'));
    for (std::size_t i = block.find('\r'); i != std::string_view::npos; i = block.find('\r', i + 1)) {
      ++size.lines;
      if (i + 1 < block.size() && block[i + 1] == '\n') --size.lines;
    }
    if (last == '\r' && block.front() == '\n') --size.lines;
    size.bytes += block.size();
    last = block.back();
  }
  if (size.bytes > 0 && last != '\n' && last != '\r') ++size.lines;
  return size;
}

// The high-water mark of this process's own memory. On Linux ru_maxrss also
// counts the memory of the process that started this one (it survives exec),
// so /proc's VmHWM is read where it exists.
long peak_resident_kib() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

int fail(const tezora::Error& error) {
  std::fprintf(stderr, "%s\n", tezora::describe(error).c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::string> tables_dir;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--tables" && i + 1 < argc) {
      tables_dir = argv[++i];
    } else {
      files.emplace_back(arg);
    }
  }
  if (files.empty()) {
    std::fprintf(stderr, "usage: tezora-bench [--tables DIR] FILE.txt...\n");
    return 2;
  }

  const auto load_start = Clock::now();
  auto loaded = tables_dir ? tezora::load_tables(*tables_dir) : tezora::load_tables();
  const double load_seconds = seconds_since(load_start);
  if (const auto* error = std::get_if<tezora::Error>(&loaded)) return fail(*error);
  const auto& tables = std::get<tezora::Tables>(loaded);
  std::printf("tables: load and prepare %.2f ms\n", load_seconds * 1e3);

  for (const auto& file : files) {
    if (!tezora::is_accepted_name(file)) {
      std::fprintf(stderr, "%s: Only .txt files are accepted\n", file.c_str());
      return 1;
    }
    const auto size = measure(file);

    const auto run_start = Clock::now();
    auto checked = tezora::check_file(file, tables);
    const double run_seconds = seconds_since(run_start);
    if (const auto* error = std::get_if<tezora::Error>(&checked)) return fail(*error);
    const auto& result = std::get<tezora::CheckResult>(checked);

    const auto report_start = Clock::now();
    const auto report_error = tezora::write_report(result, tables);
    const double report_seconds = seconds_since(report_start);
    if (report_error) return fail(*report_error);

    const std::uint64_t bytes = size ? size->bytes : 0;
    std::string findings;
    for (const auto category : tezora::kTableOrder) {
      const auto& found = result.findings[tezora::index_of(category)];
      findings += ", " + std::string(tezora::category_name(category)) + " " +
                  std::to_string(found.total) + " (" + std::to_string(found.distinct.size()) +
                  " distinct)";
    }
    std::printf("%s: %llu bytes, %llu lines, run %.3f s, report %.3f s, %.1f MB/s%s\n",
                file.c_str(), static_cast<unsigned long long>(bytes),
                static_cast<unsigned long long>(size ? size->lines : 0), run_seconds,
                report_seconds, static_cast<double>(bytes) / (run_seconds + report_seconds) / 1e6,
                findings.c_str());
  }

  std::printf("peak RSS: %.1f MiB\n", static_cast<double>(peak_resident_kib()) / 1024.0);
  return 0;
}
