// Runs a piece of a test in a child process, under limits that would harm the
// test program itself, and tells how the child ended.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <exception>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace tezora::testing {

// AddressSanitizer reserves terabytes of address space, so no limit on it can hold.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSpaceCanBeLimited = false;
#else
inline constexpr bool kAddressSpaceCanBeLimited = true;
#endif

struct ChildLimits {
  std::optional<std::uint64_t> more_memory = std::nullopt;  // address space the child may add to what it has
  std::optional<std::uint64_t> file_size = std::nullopt;    // the largest file it may write
  bool unprivileged = false;                 // run as the user nobody when the test runs as root
};

struct ChildOutcome {
  std::string output;  // what the body returned
  std::string ended;   // "exit 0", "exit N" (5: an exception ended it), "signal N", or "hung"
};

// The address space this process takes now.
inline std::uint64_t address_space_bytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmSize:", 0) == 0) return std::stoull(line.substr(7)) * 1024;
  }
  return 0;
}

// Runs `body` in a child process under `limits`, and returns what it returned
// and how the child ended; a child still running after `timeout` is killed.
inline ChildOutcome run_in_child(const ChildLimits& limits, const std::function<std::string()>& body,
                                 std::chrono::seconds timeout = std::chrono::seconds(60)) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return {"", "no pipe"};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_ends[0]);
    if (limits.unprivileged && ::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    if (limits.file_size) {
      ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG instead
      const rlimit size{*limits.file_size, *limits.file_size};
      ::setrlimit(RLIMIT_FSIZE, &size);
    }
    if (limits.more_memory) {
      const rlim_t most = address_space_bytes() + *limits.more_memory;
      const rlimit memory{most, most};
      ::setrlimit(RLIMIT_AS, &memory);
    }
    // An exception must not unwind into the test framework of the child: in
    // the program it would have ended the process.
    std::string output;
    int status = 0;
    try {
      output = body();
    } catch (const std::exception& e) {
      output = std::string("uncaught exception: ") + e.what();
      status = 5;
    }
    const bool sent = ::write(pipe_ends[1], output.data(), output.size()) == static_cast<ssize_t>(output.size());
    ::_exit(sent ? status : 4);
  }
  ::close(pipe_ends[1]);
  ChildOutcome outcome;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ready{pipe_ends[0], POLLIN, 0};
    const int polled = left.count() > 0 ? ::poll(&ready, 1, static_cast<int>(left.count())) : 0;
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) {
      ::kill(child, SIGKILL);
      outcome.ended = "hung";
      break;
    }
    char buffer[4096];
    const ssize_t n = ::read(pipe_ends[0], buffer, sizeof buffer);
    if (n <= 0) break;
    outcome.output.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipe_ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (outcome.ended.empty()) {
    outcome.ended = WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status))
                                      : "signal " + std::to_string(WTERMSIG(status));
  }
  return outcome;
}

}  // namespace tezora::testing
