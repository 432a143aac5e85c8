// Writes the corrected file a whole line at a time.
#pragma once

#include <cstdint>
#include <string_view>

namespace tezora {

struct LineWriter {
  int fd;                  // open for writing at its end, owned by the caller
  std::uint64_t size = 0;  // the bytes of the whole lines written so far
};

// Appends `line` with one write where the system takes it whole. False, with
// errno set, when it cannot be written in full (a full disk): the file is then
// cut back to its whole lines where the system allows it, so that it never
// ends in part of a line.
bool write_line(LineWriter& writer, std::string_view line);

}  // namespace tezora
