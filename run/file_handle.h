// A C file and a file descriptor that close themselves, for the files a run reads and writes.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <utility>

namespace tezora {

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, CloseFile>;

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Gives up the descriptor, for a caller that closes it and looks at the outcome.
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

}  // namespace tezora
