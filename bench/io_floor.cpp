// tezora-io-floor INPUT.txt COPY.txt
// The check run's input and output without the correction: reads INPUT line
// by line with the check run's reader, checks each line's UTF-8 and writes it
// unchanged to COPY with one write a line, as the check run writes its
// corrected file. What this costs bounds the whole run whatever the engine.
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/error.h"
#include "engine/utf8.h"
#include "run/file_error.h"
#include "run/file_handle.h"
#include "run/line_reader.h"

namespace {

int fail(const tezora::Error& error) {
  std::fprintf(stderr, "%s\n", tezora::describe(error).c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tezora-io-floor INPUT.txt COPY.txt\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const std::string input_path = argv[1], copy_path = argv[2];
  tezora::FileHandle input(std::fopen(input_path.c_str(), "rb"));
  if (!input) return fail(tezora::file_error(input_path, "cannot be opened"));
  tezora::FileHandle copy(std::fopen(copy_path.c_str(), "wb"));
  if (!copy) return fail(tezora::file_error(copy_path, "cannot be created"));
  std::setvbuf(copy.get(), nullptr, _IONBF, 0);

  tezora::LineReader reader{input.get()};
  std::string line;
  unsigned long long bytes = 0, lines = 0;
  for (;;) {
    const tezora::ReadStatus status = tezora::read_line(reader, line);
    if (status == tezora::ReadStatus::end_of_file) break;
    if (status == tezora::ReadStatus::failed) return fail(tezora::file_error(input_path, "cannot be read"));
    if (tezora::first_invalid_utf8(line) != line.size()) {
      return fail(tezora::Error{input_path, "not valid UTF-8", lines + 1});
    }
    if (std::fwrite(line.data(), 1, line.size(), copy.get()) != line.size()) {
      return fail(tezora::file_error(copy_path, "cannot be written"));
    }
    bytes += line.size();
    ++lines;
  }
  if (std::fclose(copy.release()) != 0) return fail(tezora::file_error(copy_path, "cannot be written"));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s: %llu lines, %.3f s, %.1f MB/s read, checked and written a line at a time\n", input_path.c_str(),
              lines, seconds, static_cast<double>(bytes) / seconds / 1e6);
  return 0;
}
