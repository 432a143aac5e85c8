#include "run/line_writer.h"

#include <unistd.h>

#include <cerrno>

namespace tezora {

bool write_line(LineWriter& writer, std::string_view line) {
  for (std::size_t done = 0; done < line.size();) {
    const ssize_t n = ::write(writer.fd, line.data() + done, line.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      const int reason = n < 0 ? errno : ENOSPC;
      // Cutting a file shorter frees space rather than taking it, so even a full disk allows it.
      [[maybe_unused]] const int cut = ::ftruncate(writer.fd, static_cast<off_t>(writer.size));
      errno = reason;
      return false;
    }
  }
  writer.size += line.size();
  return true;
}

}  // namespace tezora
