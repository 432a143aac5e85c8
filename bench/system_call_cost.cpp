// tezora-system-call-cost DIR
// What a system call costs on this machine, in microseconds: one that does
// nothing (getppid) and the write of one line of the check run's average
// length to a file in DIR, 200 000 of each. The second, times the lines of
// an input, is what writing a line at a time adds to a run.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kCalls = 200000;
constexpr std::size_t kLineBytes = 358;  // the generated 100 MB input: 99 999 871 bytes, 279 157 lines

template <typename Call>
double microseconds_each(Call call) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kCalls; ++i) {
    if (!call()) return -1;
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kCalls * 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tezora-system-call-cost DIR\n");
    return 2;
  }
  const std::string path = std::string(argv[1]) + "/tezora-system-call-cost.txt";
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (file < 0) {
    std::fprintf(stderr, "%s: cannot be created: %s\n", path.c_str(), std::strerror(errno));
    return 1;
  }
  std::string line(kLineBytes - 1, 'a');
  line += '\n';
  const double nothing = microseconds_each([] {
    getppid();  // it cannot fail, and 0 is a parent outside this process's namespace
    return true;
  });
  const double write_line = microseconds_each(
      [&] { return write(file, line.data(), line.size()) == static_cast<ssize_t>(line.size()); });
  const int write_error = errno;
  close(file);
  unlink(path.c_str());
  if (write_line < 0) {
    std::fprintf(stderr, "%s: cannot be written: %s\n", path.c_str(), std::strerror(write_error));
    return 1;
  }
  std::printf("system call that does nothing: %.2f us; write of a %zu-byte line: %.2f us\n", nothing, kLineBytes,
              write_line);
  return 0;
}
