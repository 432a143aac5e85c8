/*
 * Builds the Error values for files that cannot be used, neither with a line: one takes its reason
 * from errno, the other from the file's mode.
 */
#include "run/file_error.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace tezora {

Error file_error(const std::string& file, std::string_view what) {
  std::string reason(what);
  // Call this before anything else can change errno; a zero errno leaves `what` alone.
  if (errno != 0) reason += std::string(": ") + std::strerror(errno);
  return {file, reason, std::nullopt};
}

Error not_a_regular_file(const std::string& file, mode_t mode, std::string_view what) {
  const char* kind = S_ISDIR(mode)    ? "a folder"
                     : S_ISFIFO(mode) ? "a named pipe (FIFO)"
                     : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                     : S_ISSOCK(mode) ? "a socket"
                                      : "something else";
  return {file, std::string("is ") + kind + ", not a regular file" + std::string(what), std::nullopt};
}

}  // namespace tezora
