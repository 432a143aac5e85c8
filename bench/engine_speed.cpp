// tezora-engine-speed [--tables DIR] [--rounds N] FILE.txt
// The line corrector alone, on a file held in memory: splits it at LF as the
// check run hands lines on, corrects every line N times (5 by default) and
// prints the median speed of the rounds, with the findings and the bytes
// written so that two builds can be told to agree.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/category.h"
#include "engine/correction_table.h"
#include "engine/line_corrector.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::string> tables_dir, file;
  int rounds = 5;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--tables" && i + 1 < argc) {
      tables_dir = argv[++i];
    } else if (arg == "--rounds" && i + 1 < argc) {
      rounds = std::max(1, std::stoi(argv[++i]));
    } else {
      file = std::string(arg);
    }
  }
  if (!file) {
    std::fprintf(stderr, "usage: tezora-engine-speed [--tables DIR] [--rounds N] FILE.txt\n");
    return 2;
  }
  const auto load_start = Clock::now();
  auto loaded = tables_dir ? tezora::load_tables(*tables_dir) : tezora::load_tables();
  const double load_seconds = seconds_since(load_start);
  if (const auto* error = std::get_if<tezora::Error>(&loaded)) {
    std::fprintf(stderr, "%s\n", tezora::describe(*error).c_str());
    return 1;
  }
  const auto& tables = std::get<tezora::Tables>(loaded);

  std::ifstream in(*file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string_view> lines;
  for (std::size_t from = 0; from < text.size();) {
    const std::size_t end = std::min(text.find('\n', from), text.size() - 1) + 1;
    lines.push_back(std::string_view(text).substr(from, end - from));
    from = end;
  }

  tezora::CorrectedLine out;
  std::vector<double> speeds;
  std::uint64_t written = 0, findings = 0;
  for (int round = 0; round < rounds; ++round) {
    written = findings = 0;
    const auto start = Clock::now();
    for (std::string_view line : lines) {
      tezora::correct_line(line, tables, out);
      written += out.text.size();
      for (const auto& found : out.found) findings += found.size();
    }
    speeds.push_back(static_cast<double>(text.size()) / seconds_since(start) / 1e6);
  }
  std::sort(speeds.begin(), speeds.end());
  std::printf("tables: load and prepare %.2f ms\n", load_seconds * 1e3);
  std::printf("%s: %zu lines, %llu bytes written, %llu findings, median %.1f MB/s in memory (%d rounds)\n",
              file->c_str(), lines.size(), static_cast<unsigned long long>(written),
              static_cast<unsigned long long>(findings), speeds[speeds.size() / 2], rounds);
  return 0;
}
