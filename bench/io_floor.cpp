// tezora-io-floor INPUT.txt COPY.txt
// The check run's input and output without the correction: reads INPUT line
// by line with the check run's reader, which checks the UTF-8, and writes
// each line unchanged to COPY with the check run's writer, one write a line.
// What this costs bounds the whole run whatever the engine.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/error.h"
#include "run/file_error.h"
#include "run/file_handle.h"
#include "run/line_reader.h"
#include "run/line_writer.h"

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
  tezora::Descriptor copy(::open(copy_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (copy.get() < 0) return fail(tezora::file_error(copy_path, "cannot be created"));

  tezora::LineReader reader{input.get()};
  tezora::LineWriter writer{copy.get()};
  std::string line;
  unsigned long long lines = 0;
  for (;;) {
    const tezora::ReadStatus status = tezora::read_line(reader, line);
    if (status == tezora::ReadStatus::end_of_file) break;
    if (status == tezora::ReadStatus::failed) return fail(tezora::file_error(input_path, "cannot be read"));
    if (status == tezora::ReadStatus::invalid_utf8) {
      return fail(tezora::Error{input_path, "not valid UTF-8", lines + 1});
    }
    if (!tezora::write_line(writer, line)) return fail(tezora::file_error(copy_path, "cannot be written"));
    ++lines;
  }
  errno = 0;
  if (::close(copy.release()) != 0) return fail(tezora::file_error(copy_path, "cannot be written"));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s: %llu lines, %.3f s, %.1f MB/s read, checked and written a line at a time\n", input_path.c_str(),
              lines, seconds, static_cast<double>(writer.size) / seconds / 1e6);
  return 0;
}
